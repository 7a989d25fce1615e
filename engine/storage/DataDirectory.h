#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The per-user folder of the saved game: whole-file reads and atomic replacement.
// No file stays open past the call that opened it; every failure throws StorageError.
class DataDirectory {
  public:
    // Files larger than this are not a save of ours (the largest is a few kilobytes); reading
    // one fails instead of allocating. A hostile save can make the reader use some fifty
    // times its size in memory, so this also bounds that.
    static constexpr std::size_t MaxFileSize = 4u * 1024u * 1024u;

    // Opens (and creates when missing) the given folder.
    explicit DataDirectory(std::filesystem::path root);

    // The folder to use: `option` when not empty, else $XDG_DATA_HOME/eraforge, else
    // ~/.local/share/eraforge.
    static std::filesystem::path Resolve(const std::string& option);

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path PathOf(std::string_view name) const;

    bool Exists(std::string_view name) const;
    // Only a regular file is read: a pipe or a device in a save's place would block or never
    // end, a folder cannot be read; each throws like an unreadable file.
    std::vector<std::uint8_t> ReadAll(std::string_view name) const;

    // Writes a temporary file beside the target, syncs it and renames it over the target, so
    // the old file stays whole until the new one is complete on disk.
    void WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes);

    struct File {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // Writes and syncs every temporary file first and renames them only once all are complete,
    // so a write that fails (a full disk) leaves every target as it was. A journal naming the
    // staged files (and the files to remove) is committed before the first rename, so a crash
    // midway is finished by Recover: all of the files change or none.
    void WriteAllAtomic(std::span<const File> files, std::span<const std::string> removals = {});

    struct Recovery {
        int finished = 0; // renames and removals of an interrupted journal, done now
        int temporariesRemoved = 0;
        std::string keptAside; // a journal that could not be followed, moved aside (its name)
        std::string reason;    // why it could not be followed
    };
    // Finishes a journaled write that a crash interrupted, then removes the temporary files
    // that writes killed midway left behind. Call before reading the folder. The journal is
    // checked whole first: one that cannot be followed to its end (a step cut off, a staged
    // file missing or unreadable, a name that is not a save of this folder, only removals of
    // saves that exist) is followed in no step, but kept aside, and the folder stays as it was.
    Recovery Recover();
    // Whether a journaled write waits to be finished by Recover.
    bool HasJournal() const { return Exists(JournalName); }

    struct Room {
        std::uintmax_t bytes = 0;
        std::uintmax_t files = 0; // the largest value where the file system does not count them
    };
    // What the file system of the folder has free for this user.
    Room FreeRoom() const;

    // The journal of a multi-file write while it is being committed.
    static constexpr std::string_view JournalName = "save.journal";

    // Returns whether there was a file to remove.
    bool Remove(std::string_view name);

    // Renames the file to NAME.corrupt; an older NAME.corrupt is kept as NAME.corrupt.1, in
    // place of an even older one. Returns the new path.
    std::filesystem::path MoveAside(std::string_view name);

  private:
    std::filesystem::path root;

    // A complete, synced temporary file beside `name`; its path.
    std::string Stage(std::string_view name, std::span<const std::uint8_t> bytes) const;
    struct JournalStep {
        std::string temp; // empty: remove the target
        std::string target;
    };
    // Each throws StorageError naming what keeps the journal from being followed.
    static std::vector<JournalStep> ParseJournal(const std::string& journal);
    void CheckJournal(std::span<const JournalStep> steps) const;
    void RollForward(std::span<const JournalStep> steps);
    int RemoveTemporaries();
    void Commit(const std::string& temp, std::string_view name) const;
    void SyncFolder() const;
};
