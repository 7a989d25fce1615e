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
    std::vector<std::uint8_t> ReadAll(std::string_view name) const;

    // Writes a temporary file beside the target, syncs it and renames it over the target, so
    // the old file stays whole until the new one is complete on disk.
    void WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes);

    struct File {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // Writes and syncs every temporary file first and renames them only once all are complete,
    // so a write that fails (a full disk) leaves every target as it was.
    void WriteAllAtomic(std::span<const File> files);

    // Returns whether there was a file to remove.
    bool Remove(std::string_view name);

    // Renames the file to NAME.corrupt; an older NAME.corrupt is kept as NAME.corrupt.1, in
    // place of an even older one. Returns the new path.
    std::filesystem::path MoveAside(std::string_view name);

  private:
    std::filesystem::path root;

    // A complete, synced temporary file beside `name`; its path.
    std::string Stage(std::string_view name, std::span<const std::uint8_t> bytes) const;
    void Commit(const std::string& temp, std::string_view name) const;
    void SyncFolder() const;
};
