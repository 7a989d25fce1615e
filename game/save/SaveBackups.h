#pragma once

#include "engine/device/DateTime.h"
#include "engine/storage/DataDirectory.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveLimits.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Copies of the save folder as it was found, kept under the data folder in `backups/`, each in
// a folder named by its sequence number (1 for the first ever taken), so their order never
// depends on a clock that can be set back; any one can be put back whole.
class SaveBackups {
  public:
    static constexpr int Kept = 5;
    static constexpr const char* Folder = "backups";
    // Larger numbers are not ours; once the sequence reaches it, the kept copies are renumbered.
    static constexpr int MaxNumber = 999'999'999;

    struct Backup {
        int number = 0; // its sequence number: the higher, the newer
        std::optional<DateTime> time;
        std::optional<int> gold; // none when its gold file is missing or does not read
        std::filesystem::path folder;
    };

    // `keys` are the store's: their files are the saves, and nothing else is copied, put back
    // or removed.

    // Copies every save file of the folder, when it has any and the disk has room to spare
    // beside it (else throws StorageError and copies nothing). Then drops all but the newest
    // `Kept` copies, and the newest copy of each key that reads back whole. A copy that fails
    // midway is removed at once.
    static void Take(const DataDirectory& directory, std::span<const SaveKey> keys, DateTime now);
    // Newest first.
    static std::vector<Backup> List(const DataDirectory& directory);
    // Makes the save folder what backup `number` holds, all or nothing, once every file of it
    // passes the import's checks under `limits`: its files replace the folder's, and save files
    // it did not have are removed. The folder as it was is first kept as a new backup, whose
    // number is returned (0 when it held no saves). Throws StorageError, naming what the
    // backup lacks.
    static int Restore(DataDirectory& directory, std::span<const SaveKey> keys, int number,
                       const SaveLimits& limits, DateTime now);

  private:
    static void Rotate(const std::filesystem::path& backups, std::span<const SaveKey> keys,
                       int alsoKeep);
    static int TakeCopy(const DataDirectory& directory, std::span<const SaveKey> keys,
                        DateTime now);
};
