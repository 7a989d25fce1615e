#include "game/save/SaveBackups.h"

#include "engine/storage/StorageError.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveFileCheck.h"
#include "game/save/SaveKey.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr const char* Unfinished = ".unfinished";
// The time a copy was taken, for the list only: its ticks in decimal.
constexpr const char* TakenFile = "taken";
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
// Beside a copy, the disk must keep room for the game to write its saves once more (each goes
// to a temporary file first) and a little over.
constexpr std::uintmax_t SpareBytes = 256 * 1024;
constexpr std::uintmax_t SpareFiles = 16;

// A whole decimal number within [low, high], with no sign, spaces or leading zeros.
std::optional<std::int64_t> NumberIn(std::string_view text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || (text[0] == '0' && text.size() > 1) || error != std::errc() ||
        end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The save files of a folder: its regular files named KEY.save for the store's keys. Others
// are no part of the game: never copied, put back or removed.
std::vector<std::string> SaveFiles(const fs::path& folder, std::span<const SaveKey> keys) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path name = entry.path().filename();
        if (SaveFileCheck::KeyOf(name.string(), keys) && entry.is_regular_file(error)) {
            files.push_back(name.string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The copies under `backups`, by sequence number; anything else there is not ours and is left.
std::map<int, fs::path> Numbered(const fs::path& backups) {
    std::map<int, fs::path> copies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(backups, error)) {
        const auto number = NumberIn(entry.path().filename().string(), 1, SaveBackups::MaxNumber);
        if (number && entry.is_directory(error)) {
            copies.emplace(static_cast<int>(*number), entry.path());
        }
    }
    return copies;
}

std::vector<DataDirectory::File> ReadFiles(const DataDirectory& folder,
                                           std::span<const SaveKey> keys) {
    std::vector<DataDirectory::File> files;
    for (const std::string& name : SaveFiles(folder.Root(), keys)) {
        files.push_back({name, folder.ReadAll(name)});
    }
    return files;
}

std::optional<DateTime> TakenAt(const DataDirectory& copy) {
    try {
        const auto bytes = copy.ReadAll(TakenFile);
        const auto ticks =
            NumberIn(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0,
                     MaxTicks);
        return ticks ? std::optional<DateTime>(DateTime{*ticks, DateTimeKind::Local})
                     : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool ReadsBackWhole(const fs::path& copy, const SaveKey& key) {
    try {
        return SaveFileCheck::Problem(key, DataDirectory(copy).ReadAll(SaveKey::FileName(key.name)))
            .empty();
    } catch (const std::exception&) {
        return false;
    }
}

[[noreturn]] void Refuse(int number, const std::string& what) {
    throw StorageError("backup " + std::to_string(number) + " " + what +
                       "; the save folder is left as it was");
}

} // namespace

void SaveBackups::Take(const DataDirectory& directory, std::span<const SaveKey> keys,
                       DateTime now) {
    const int number = TakeCopy(directory, keys, now);
    if (number > 0) {
        Rotate(directory.Root() / Folder, keys, number);
    }
}

// The number of the new copy, or 0 when there was nothing to copy.
int SaveBackups::TakeCopy(const DataDirectory& directory, std::span<const SaveKey> keys,
                          DateTime now) {
    const std::vector<DataDirectory::File> files = ReadFiles(directory, keys);
    if (files.empty()) {
        return 0;
    }
    std::uintmax_t bytes = 0;
    for (const DataDirectory::File& file : files) {
        bytes += file.bytes.size();
    }
    const DataDirectory::Room room = directory.FreeRoom();
    if (room.bytes < 2 * bytes + SpareBytes || room.files < 2 * files.size() + SpareFiles) {
        throw StorageError(directory.Root().string() +
                           ": too little free room to keep a backup beside the saves");
    }
    const fs::path backups = directory.Root() / Folder;
    const fs::path unfinished = backups / Unfinished;
    std::map<int, fs::path> copies = Numbered(backups);
    if (!copies.empty() && copies.rbegin()->first >= MaxNumber) {
        int renumbered = 0;
        for (const auto& [old, folder] : copies) {
            fs::rename(folder, backups / std::to_string(++renumbered));
        }
        copies = Numbered(backups);
    }
    const int number = copies.empty() ? 1 : copies.rbegin()->first + 1;
    try {
        fs::remove_all(unfinished);
        DataDirectory copy(unfinished);
        for (const DataDirectory::File& file : files) {
            copy.WriteAtomic(file.name, file.bytes);
        }
        const std::string ticks = std::to_string(now.ticks);
        copy.WriteAtomic(TakenFile, std::vector<std::uint8_t>(ticks.begin(), ticks.end()));
        fs::rename(unfinished, backups / std::to_string(number));
    } catch (...) {
        // Half a copy must not hold the room the saves themselves need.
        std::error_code ignored;
        fs::remove_all(unfinished, ignored);
        throw;
    }
    return number;
}

// Keeps the newest `Kept` copies, `alsoKeep`, and for each key the newest copy of it that reads
// back whole, so damage that outlives a few starts never rotates out the last good file.
void SaveBackups::Rotate(const fs::path& backups, std::span<const SaveKey> keys, int alsoKeep) {
    const std::map<int, fs::path> copies = Numbered(backups);
    std::set<std::string> covered; // keys with a whole copy in a kept backup
    int newer = 0;
    for (auto it = copies.rbegin(); it != copies.rend(); ++it, ++newer) {
        const auto& [number, folder] = *it;
        bool keep = newer < Kept || number == alsoKeep;
        for (const std::string& file : SaveFiles(folder, keys)) {
            if (!covered.count(file) && ReadsBackWhole(folder, *SaveFileCheck::KeyOf(file, keys))) {
                covered.insert(file);
                keep = true;
            }
        }
        if (!keep) {
            fs::remove_all(folder);
        }
    }
}

std::vector<SaveBackups::Backup> SaveBackups::List(const DataDirectory& directory) {
    std::vector<Backup> list;
    const std::map<int, fs::path> copies = Numbered(directory.Root() / Folder);
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
        const DataDirectory copy(it->second);
        Backup backup;
        backup.number = it->first;
        backup.time = TakenAt(copy);
        backup.folder = it->second;
        try {
            backup.gold = SaveCodec::Decode<int>(copy.ReadAll(SaveKey::FileName("gold")));
        } catch (const std::exception&) {
            backup.gold.reset();
        }
        list.push_back(backup);
    }
    return list;
}

int SaveBackups::Restore(DataDirectory& directory, std::span<const SaveKey> keys, int number,
                         const SaveLimits& limits, DateTime now) {
    const std::vector<Backup> list = List(directory);
    const auto found = std::find_if(list.begin(), list.end(),
                                    [number](const Backup& b) { return b.number == number; });
    if (found == list.end()) {
        std::string numbers;
        for (const Backup& backup : list) {
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(backup.number);
        }
        throw StorageError("there is no backup " + std::to_string(number) + " (" +
                           (numbers.empty() ? "there are none" : "there are " + numbers) + ")");
    }
    std::vector<DataDirectory::File> files;
    try {
        files = ReadFiles(DataDirectory(found->folder), keys);
    } catch (const std::exception& e) {
        Refuse(number, std::string("cannot be read: ") + e.what());
    }
    const std::string gold = SaveKey::FileName("gold");
    if (std::none_of(files.begin(), files.end(),
                     [&](const DataDirectory::File& f) { return f.name == gold; })) {
        // Without gold the game starts anew and writes its defaults over every key.
        Refuse(number, files.empty() ? "holds no save files" : "holds no " + gold);
    }
    for (const DataDirectory::File& file : files) {
        const SaveKey& key = *SaveFileCheck::KeyOf(file.name, keys);
        if (const std::string problem = SaveFileCheck::Problem(key, file.bytes, &limits);
            !problem.empty()) {
            Refuse(number, "is damaged: " + problem);
        }
    }
    directory.Recover();
    const int kept = TakeCopy(directory, keys, now);
    std::vector<std::string> removals;
    for (const std::string& file : SaveFiles(directory.Root(), keys)) {
        if (std::none_of(files.begin(), files.end(),
                         [&](const DataDirectory::File& f) { return f.name == file; })) {
            removals.push_back(file);
        }
    }
    directory.WriteAllAtomic(files, removals);
    Rotate(directory.Root() / Folder, keys, number);
    return kept;
}
