#pragma once

#include "engine/device/DateTime.h"
#include "engine/storage/DataDirectory.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Copies of the save folder as it was loaded, one per start, the last few kept under the data
// folder in `backups/`, each named by the time it was taken; any one can be put back whole.
class SaveBackups {
  public:
    static constexpr int Kept = 5;
    static constexpr const char* Folder = "backups";

    struct Backup {
        int number = 0; // 1 is the newest
        DateTime time;
        std::optional<int> gold; // none when its gold file is missing or does not read
        std::filesystem::path folder;
    };

    // Copies every save file of the folder, when it has any, and drops all but the newest
    // `Kept` copies. A copy interrupted by a crash is never listed, and is removed next time.
    static void Take(const DataDirectory& directory, DateTime now);
    // Newest first.
    static std::vector<Backup> List(const DataDirectory& directory);
    // Makes the save folder what backup `number` holds, all or nothing: its files replace the
    // folder's, and save files it did not have are removed. Throws StorageError.
    static void Restore(DataDirectory& directory, int number);
};
