/*
 * Stores files in one data folder so that a crash during a write leaves the old content or the
 * new. A single file goes through Stage, which writes and flushes a temporary beside it, then
 * Commit, which renames it into place, then SyncFolder. Several files and removals go through a
 * journal: WriteAllAtomic stages the files, writes the list of steps, and RollForward carries them
 * out and deletes the journal. Recover finishes a journal left by a crash and clears leftover
 * temporaries, so it belongs before the saves are read and must not run during a write. Failed
 * system calls surface mostly as StorageError.
 */
#include "engine/storage/DataDirectory.h"

#include "engine/storage/StorageError.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Takes the error number instead of reading errno, so a caller that has to clean up first, as
// Commit does, can pass the one it saved.
[[noreturn]] void Fail(const fs::path& path, const std::string& what, int error) {
    throw StorageError(path.string() + ": " + what + ": " + std::strerror(error));
}

// Owns one open descriptor, so every path out of a function closes it.
class FileHandle {
  public:
    // A negative descriptor from a failed open is accepted: callers check Get() afterwards, and
    // the destructor skips it.
    explicit FileHandle(int fd) : fd(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    int Get() const { return fd; }

    // Closing can report a write the kernel could not complete (full disk on some file systems).
    int Close() {
        const int result = ::close(fd);
        // Stops the destructor from closing the same number again, when it may already belong to
        // another file.
        fd = -1;
        return result;
    }

  private:
    int fd;
};

// Makes an unset variable look like an empty one; a std::string must not be built from null.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take fewer bytes than asked. If the first of 10000 takes 4096, the next
        // starts at offset 4096 with 5904 left. An interrupted call is simply repeated, and an
        // empty span writes nothing.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(path, "cannot write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

// Missing parent folders are made too, and a folder that already exists is accepted.
DataDirectory::DataDirectory(fs::path folder) : root(std::move(folder)) {
    std::error_code error;
    fs::create_directories(root, error);
    if (error || !fs::is_directory(root)) {
        throw StorageError(root.string() + ": cannot create the data folder: " +
                           (error ? error.message() : "not a folder"));
    }
}

// The option wins and is used as given, even when relative; then comes an absolute XDG_DATA_HOME,
// then HOME. With HOME at /home/user the result is /home/user/.local/share/eraforge. An unset
// XDG_DATA_HOME becomes an empty path, which is not absolute and so falls through.
fs::path DataDirectory::Resolve(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const fs::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (xdg.is_absolute()) {
        return xdg / "eraforge";
    }
    const std::string home = EnvOrEmpty("HOME");
    if (home.empty()) {
        throw StorageError("no data folder: neither XDG_DATA_HOME nor HOME is set");
    }
    return fs::path(home) / ".local" / "share" / "eraforge";
}

// A plain join that checks nothing: an absolute name would replace root altogether. WriteAllAtomic
// and ParseJournal therefore test their names with IsSaveName.
fs::path DataDirectory::PathOf(std::string_view name) const {
    return root / fs::path(name);
}

bool DataDirectory::Exists(std::string_view name) const {
    std::error_code error;
    // Looks at the entry itself without following a link, so a link whose target is gone still
    // exists here.
    return fs::exists(fs::symlink_status(PathOf(name), error));
}

std::vector<std::uint8_t> DataDirectory::ReadAll(std::string_view name) const {
    const fs::path path = PathOf(name);
    // Non-blocking, so that opening a pipe returns at once instead of waiting for a writer.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        Fail(path, "cannot open", errno);
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(file.Get(), &info) != 0) {
        Fail(path, "cannot read", errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw StorageError(path.string() + ": not a regular file");
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16 * 1024];
    // Reads until the end of the file and does not rely on the size from fstat, which may change
    // meanwhile.
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(path, "cannot read", errno);
        }
        if (n == 0) {
            return bytes;
        }
        // Tested before the chunk is added, so the buffer never grows past the limit; a file of
        // exactly MaxFileSize bytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > MaxFileSize) {
            throw StorageError(path.string() + ": larger than " + std::to_string(MaxFileSize) +
                               " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

// Stage has flushed the content before Commit renames it, so the name never points at half a file.
// If SyncFolder throws, the new content is already in place under its name.
void DataDirectory::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
    Commit(Stage(name, bytes), name);
    SyncFolder();
}

namespace {

// A save file of the folder itself, NAME.save: nothing that reaches outside it, no folder of
// ours (backups), no temporary file.
bool IsSaveName(const std::string& name) {
    const std::string_view suffix = ".save";
    // Accepts "a.save" but not ".save", which has no name before the suffix. Tab and newline are
    // refused because they separate the fields and lines of the journal. The explicit length 4
    // keeps the zero byte in the set.
    return name.size() > suffix.size() && name[0] != '.' &&
           name.find_first_of(std::string("/\t\n\0", 4)) == std::string::npos &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What Stage names its files: "." NAME "." and six letters or digits, for a save or the journal.
bool IsTemporary(const std::string& name) {
    constexpr std::size_t suffix = 7;
    // In ".a.save.Ab12Cd", 14 characters long, the second dot tested is at index 7 and the target
    // cut out below is the 6 characters "a.save".
    if (name.size() <= suffix + 1 || name[0] != '.' || name[name.size() - suffix] != '.' ||
        !std::all_of(name.end() - 6, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
        return false;
    }
    const std::string target = name.substr(1, name.size() - suffix - 1);
    return target == DataDirectory::JournalName ||
           (target.size() > 5 && target.compare(target.size() - 5, 5, ".save") == 0);
}

// Only saves go through a journal, and Recover follows nothing else.
void RequireSaveName(const std::string& name) {
    if (!IsSaveName(name)) {
        throw StorageError("\"" + name + "\" is not the name of a save file");
    }
}

} // namespace

void DataDirectory::WriteAllAtomic(std::span<const File> files,
                                   std::span<const std::string> removals) {
    // Names are checked before the first file is staged, so a bad one leaves the folder untouched.
    for (const File& file : files) {
        RequireSaveName(file.name);
    }
    for (const std::string& name : removals) {
        RequireSaveName(name);
    }
    std::vector<std::string> staged;
    std::string journal;
    try {
        for (const File& file : files) {
            // A folder in a file's place would only fail the rename, after others were done.
            std::error_code error;
            if (fs::is_directory(fs::symlink_status(PathOf(file.name), error))) {
                throw StorageError(PathOf(file.name).string() + ": is a folder");
            }
            // Each path is noted as soon as its file exists, so the catch block can delete it if a
            // later one fails. The journal gets bare file names, which stay right if the data
            // folder is moved.
            staged.push_back(Stage(file.name, file.bytes));
            journal +=
                "rename\t" + fs::path(staged.back()).filename().string() + "\t" + file.name + "\n";
        }
        for (const std::string& name : removals) {
            journal += "remove\t" + name + "\n";
        }
        const std::vector<std::uint8_t> bytes(journal.begin(), journal.end());
        // The point of no return. No target has been changed before it, and as the journal is
        // itself renamed into place, a crash leaves it whole or absent.
        WriteAtomic(JournalName, bytes);
    } catch (...) {
        for (const std::string& temp : staged) {
            ::unlink(temp.c_str());
        }
        throw;
    }
    // From here on the journal holds the write: a failure or a crash is finished by Recover.
    RollForward(ParseJournal(journal));
}

// The journal is handled before the temporaries are cleared, because the staged files it names are
// temporaries themselves. A journal that fails is moved aside and its reason returned to the
// caller, not thrown.
DataDirectory::Recovery DataDirectory::Recover() {
    Recovery recovery;
    if (HasJournal()) {
        try {
            const auto bytes = ReadAll(JournalName);
            const std::vector<JournalStep> steps =
                ParseJournal(std::string(bytes.begin(), bytes.end()));
            CheckJournal(steps);
            recovery.finished = static_cast<int>(steps.size());
            RollForward(steps);
        } catch (const StorageError& e) {
            // Not one we wrote, or not one that can be finished: its write is abandoned whole.
            recovery.reason = e.what();
            // Failing to move the journal aside is added to the reason, and recovery still goes on
            // to the temporaries.
            try {
                recovery.keptAside = MoveAside(JournalName).filename().string();
            } catch (const StorageError& moveError) {
                recovery.reason += std::string("; ") + moveError.what();
            }
        }
    }
    // After an abandoned journal this also clears the staged copies it named.
    recovery.temporariesRemoved = RemoveTemporaries();
    return recovery;
}

DataDirectory::Room DataDirectory::FreeRoom() const {
    struct statvfs info {};
    if (::statvfs(root.c_str(), &info) != 0) {
        Fail(root, "cannot tell the free room", errno);
    }
    Room room;
    // Free blocks for ordinary users times the block unit: 1000 blocks of 4096 bytes give 4096000.
    // The cast comes first so the product is computed in the wide type.
    room.bytes = static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
    // Some file systems have no fixed number of files and report a total of 0; that is taken as no
    // limit, not as no room.
    room.files = info.f_files == 0 ? std::numeric_limits<std::uintmax_t>::max()
                                   : static_cast<std::uintmax_t>(info.f_favail);
    return room;
}

// Reads lines of "rename", temporary, target or "remove", target, separated by tabs, and throws at
// the first one that does not fit, so the caller never gets part of a list. The folder is not
// touched. An empty journal gives no steps.
std::vector<DataDirectory::JournalStep> DataDirectory::ParseJournal(const std::string& journal) {
    std::vector<JournalStep> steps;
    std::size_t start = 0;
    while (start < journal.size()) {
        const std::size_t end = journal.find('\n', start);
        const std::string at = "journal step " + std::to_string(steps.size() + 1);
        if (end == std::string::npos) {
            throw StorageError(at + " is cut off");
        }
        const std::string line = journal.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        // Without a first tab the search starts at npos and finds nothing, so second is npos as
        // well.
        const std::size_t second = line.find('\t', tab == std::string::npos ? tab : tab + 1);
        const std::string verb = line.substr(0, tab);
        JournalStep step;
        if (verb == "rename" && second != std::string::npos) {
            step.temp = line.substr(tab + 1, second - tab - 1);
            step.target = line.substr(second + 1);
            // The temporary must be the target's own: for "a.save" it reads ".a.save." and six
            // characters, 6 + 8 = 14 long.
            if (!IsTemporary(step.temp) ||
                step.temp.compare(1, step.target.size() + 1, step.target + ".") != 0 ||
                step.temp.size() != step.target.size() + 8) {
                throw StorageError(at + ": \"" + step.temp + "\" is not a staged copy of \"" +
                                   step.target + "\"");
            }
        } else if (verb == "remove" && tab != std::string::npos) {
            // The temp field stays empty, which is how CheckJournal and RollForward tell a removal
            // from a rename.
            step.target = line.substr(tab + 1);
        } else {
            throw StorageError(at + " is not a rename or a removal");
        }
        // Covers both verbs, and also refuses a line with too many fields, since the extra tab
        // ends up in the target.
        if (!IsSaveName(step.target)) {
            throw StorageError(at + ": \"" + step.target + "\" is not a save of this folder");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// Every step must be possible before the first is taken: a staged file that is missing was
// renamed before a crash only if its target is in place.
void DataDirectory::CheckJournal(std::span<const JournalStep> steps) const {
    const auto isFile = [this](const std::string& name) {
        std::error_code error;
        return fs::is_regular_file(fs::symlink_status(PathOf(name), error));
    };
    bool renames = false;
    bool removesSaves = false;
    for (const JournalStep& step : steps) {
        // A folder or a link in the target's place stops the whole journal here, before a step is
        // taken.
        if (Exists(step.target) && !isFile(step.target)) {
            throw StorageError(PathOf(step.target).string() + ": not a regular file");
        }
        if (step.temp.empty()) {
            // Counts a removal only while its save is still there, so a journal whose removals are
            // already done passes the check below.
            removesSaves = removesSaves || Exists(step.target);
            continue;
        }
        renames = true;
        if (Exists(step.temp)) {
            ReadAll(step.temp); // a regular file we can read, of a size we read
        } else if (!isFile(step.target)) {
            throw StorageError(PathOf(step.temp).string() + ": the staged file is missing");
        }
    }
    // Every write of several files writes at least one: a journal that only deletes is not ours.
    if (!renames && removesSaves) {
        throw StorageError("the journal only removes saves");
    }
}

// Can be repeated after a crash at any step: a file already removed or a staged file already
// renamed gives ENOENT, which is passed over.
void DataDirectory::RollForward(std::span<const JournalStep> steps) {
    for (const JournalStep& step : steps) {
        const fs::path target = PathOf(step.target);
        if (step.temp.empty()) {
            if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
                Fail(target, "cannot delete", errno);
            }
            // A staged file already renamed is gone: that step was done before the crash.
        } else if (::rename(PathOf(step.temp).c_str(), target.c_str()) != 0 && errno != ENOENT) {
            Fail(target, "cannot replace", errno);
        }
    }
    // The renames must be on disk before the journal goes; otherwise a crash could keep its
    // deletion and lose a rename, with nothing left to finish it.
    SyncFolder();
    Remove(JournalName);
}

int DataDirectory::RemoveTemporaries() {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        // A file that cannot be deleted is left out of the count and raises no error.
        if (IsTemporary(name) && entry.is_regular_file(error) &&
            ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    if (removed > 0) {
        SyncFolder();
    }
    return removed;
}

// The temporary lies in the data folder itself because rename cannot cross file systems. mkstemp
// fills in the six X's within temp, so temp then holds the real path. The caller takes over the
// file and has to rename or delete it.
std::string DataDirectory::Stage(std::string_view name, std::span<const std::uint8_t> bytes) const {
    std::string temp = (root / ("." + std::string(name) + ".XXXXXX")).string();
    FileHandle file(::mkstemp(temp.data()));
    if (file.Get() < 0) {
        Fail(PathOf(name), "cannot create a temporary file", errno);
    }
    try {
        WriteAll(file.Get(), bytes, temp);
        // Without this flush the later rename could reach the disk before the content does.
        if (::fsync(file.Get()) != 0) {
            Fail(temp, "cannot flush", errno);
        }
        if (file.Close() != 0) {
            Fail(temp, "cannot close", errno);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

void DataDirectory::Commit(const std::string& temp, std::string_view name) const {
    const fs::path target = PathOf(name);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // Saved first, as the unlink below may overwrite errno.
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(target, "cannot replace", error);
    }
}

// Returns whether there was something to delete: a missing file gives false, other failures throw.
bool DataDirectory::Remove(std::string_view name) {
    const fs::path path = PathOf(name);
    if (::unlink(path.c_str()) == 0) {
        SyncFolder();
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    Fail(path, "cannot delete", errno);
}

// Keeps two generations: "a.save.corrupt" moves to "a.save.corrupt.1", replacing what was there,
// and then "a.save" becomes "a.save.corrupt". Neither name ends in ".save", so IsSaveName refuses
// both.
fs::path DataDirectory::MoveAside(std::string_view name) {
    const fs::path from = PathOf(name);
    fs::path to = from;
    to += ".corrupt";
    fs::path older = to;
    older += ".1";
    // Checked before the first rename, or a missing file would still push the older copy along and
    // lose the one before it.
    if (!Exists(name)) {
        Fail(from, "cannot move aside", ENOENT);
    }
    // ENOENT here just means that no earlier copy was kept.
    if (::rename(to.c_str(), older.c_str()) != 0 && errno != ENOENT) {
        Fail(to, "cannot keep the older copy", errno);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Fail(from, "cannot move aside", errno);
    }
    SyncFolder();
    return to;
}

// Called after renames and deletions, which change the folder and not the content of a file.
void DataDirectory::SyncFolder() const {
    // The rename is only durable once the folder entry itself is on disk.
    FileHandle folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) {
        Fail(root, "cannot open the data folder", errno);
    }
    // Some file systems cannot sync a folder; the rename itself has still happened.
    if (::fsync(folder.Get()) != 0 && errno != EINVAL) {
        Fail(root, "cannot flush the data folder", errno);
    }
}
