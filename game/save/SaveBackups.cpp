/*
 * Keeps dated copies of the save files in subfolders and restores one by number. Take fills a
 * scratch folder, renames it to its final name and then prunes the oldest copies; List reads the
 * folders back, newest first; Restore picks from that same list. The folder name is the only
 * record of a copy's time.
 */
#include "game/save/SaveBackups.h"

#include "engine/storage/StorageError.h"
#include "game/save/SaveCodec.h"

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

// Not 19 digits, so IsBackupName rejects it and a half-filled copy stays out of BackupNames.
constexpr const char* Unfinished = ".unfinished";

// Names sort as the times they stand for: ticks written with all their 19 digits.
std::string NameOf(DateTime time) {
    char name[32];
    std::snprintf(name, sizeof name, "%019lld", static_cast<long long>(time.ticks));
    return name;
}

bool IsBackupName(const std::string& name) {
    return name.size() == 19 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The save files of a folder: its regular files named KEY.save.
std::vector<std::string> SaveFiles(const fs::path& folder) {
    std::vector<std::string> files;
    // With an error code, a folder that cannot be opened gives an empty list here instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Names starting with a dot are left out even when they end in ".save".
        if (name[0] != '.' && entry.path().extension() == ".save" && entry.is_regular_file(error)) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> BackupNames(const fs::path& backups) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(backups, error)) {
        const std::string name = entry.path().filename().string();
        if (IsBackupName(name) && entry.is_directory(error)) {
            names.push_back(name);
        }
    }
    // Sorting through reverse iterators puts the largest name, and so the latest time, first.
    std::sort(names.rbegin(), names.rend());
    return names;
}

} // namespace

void SaveBackups::Take(const DataDirectory& directory, DateTime now) {
    const std::vector<std::string> files = SaveFiles(directory.Root());
    if (files.empty()) {
        return;
    }
    const fs::path backups = directory.Root() / Folder;
    const fs::path unfinished = backups / Unfinished;
    // Clears what an interrupted Take left behind, so its files cannot mix with this copy.
    fs::remove_all(unfinished);
    DataDirectory copy(unfinished);
    for (const std::string& file : files) {
        copy.WriteAtomic(file, directory.ReadAll(file));
    }
    const fs::path done = backups / NameOf(now);
    fs::remove_all(done); // a second start within the same tick
    // The copy gets its listed name only once every file is written.
    fs::rename(unfinished, done);
    const std::vector<std::string> names = BackupNames(backups);
    // Pruning comes last, so a copy that fails costs no older one. With six names, index 5, the
    // oldest, is removed.
    for (std::size_t i = Kept; i < names.size(); ++i) {
        fs::remove_all(backups / names[i]);
    }
}

std::vector<SaveBackups::Backup> SaveBackups::List(const DataDirectory& directory) {
    std::vector<Backup> list;
    const fs::path backups = directory.Root() / Folder;
    for (const std::string& name : BackupNames(backups)) {
        Backup backup;
        backup.number = static_cast<int>(list.size()) + 1;
        // The name holds ticks alone, so the kind is taken to be local.
        backup.time = DateTime{std::stoll(name), DateTimeKind::Local};
        backup.folder = backups / name;
        try {
            backup.gold = SaveCodec::Decode<int>(DataDirectory(backup.folder).ReadAll("gold.save"));
        } catch (const std::exception&) {
            backup.gold.reset();
        }
        list.push_back(backup);
    }
    return list;
}

void SaveBackups::Restore(DataDirectory& directory, int number) {
    // Numbers are positions in a list built afresh: after another Take, the former backup 1 is
    // normally 2.
    const std::vector<Backup> list = List(directory);
    if (number < 1 || number > static_cast<int>(list.size())) {
        throw StorageError("there is no backup " + std::to_string(number) + " (there are " +
                           std::to_string(list.size()) + ")");
    }
    const DataDirectory backup(list[static_cast<std::size_t>(number - 1)].folder);
    std::vector<DataDirectory::File> files;
    for (const std::string& file : SaveFiles(backup.Root())) {
        // Every file is read into memory before the save folder is touched, so an unreadable
        // backup changes nothing.
        files.push_back({file, backup.ReadAll(file)});
    }
    std::vector<std::string> removals;
    for (const std::string& file : SaveFiles(directory.Root())) {
        if (!backup.Exists(file)) {
            removals.push_back(file);
        }
    }
    directory.Recover();
    directory.WriteAllAtomic(files, removals);
}
