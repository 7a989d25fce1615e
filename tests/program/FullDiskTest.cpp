/*
 * Runs the real game on a tiny filesystem that has run out of bytes, run out of inodes or gone
 * read-only, and checks what happens to the saves. A normal run first writes a good save, then a
 * helper exhausts the mount and the game runs again. Exported saves are compared as text before
 * and after, so a failed run must change nothing. The game's files sit in a subfolder of the
 * mount, and the fillers lie beside it where they can be removed separately.
 */
#include "Program.h"
#include "engine/storage/DataDirectory.h"
#include "game/save/SaveJson.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace fs = std::filesystem;

namespace {

// A small tmpfs of its own, so the test can fill it; skipped where mounting is not allowed.
class FullDiskTest : public ::testing::Test {
  protected:
    fs::path mount = fs::temp_directory_path() /
                     ("eraforge-full-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path folder = mount / "eraforge";
    // Teardown also runs after a skipped setup, so this keeps it from unmounting what was never
    // mounted.
    bool mounted = false;
    program::ScriptFile play{"wait 8\ntap mineContainer/0/Click\nwait 1\nbackground\nquit\n"};

    void SetUp() override {
        fs::create_directories(mount);
        if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m,nr_inodes=200") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        mounted = true;
    }
    void TearDown() override {
        // Unmounting comes first because a directory with a filesystem mounted on it cannot be
        // removed; the detach flag lets it succeed even while something still holds the mount
        // busy.
        if (mounted) {
            ::umount2(mount.c_str(), MNT_DETACH);
        }
        fs::remove_all(mount);
    }

    program::Result Play() {
        return program::Run({"--data-dir", folder.string(), "--headless", "--script", play.Path()});
    }
    std::string Export() { return SaveJson::Export(DataDirectory(folder)).dump(); }

    void FillBytes() {
        std::ofstream filler(mount / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            // Pushes each block out of the stream's buffer, so a full disk sets the error state
            // and the next write ends the loop.
            filler.flush();
        }
    }
    void FillInodes() {
        // Each pass creates one empty file, and the loop ends when an open fails, before 200 files
        // since the mount allows only 200 inodes.
        for (int i = 0; std::ofstream(mount / ("inode-" + std::to_string(i))); ++i) {
        }
    }
    void ReadOnly(bool on) {
        ASSERT_EQ(::mount("tmpfs", mount.c_str(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0),
                          "size=1m,nr_inodes=200"),
                  0)
            << std::strerror(errno);
    }
    void Free() {
        for (const auto& entry : fs::directory_iterator(mount)) {
            if (entry.path() != folder) {
                fs::remove(entry.path());
            }
        }
    }
};

} // namespace

TEST_F(FullDiskTest, NoSpaceNoInodesOrReadOnlyKeepTheOldFilesWholeAndFailTheRun) {
    const struct {
        const char* what;
        std::function<void()> exhaust;
        std::function<void()> mend;
        const char* reason;
    } cases[] = {
        {"no space", [this] { FillBytes(); }, [this] { Free(); }, "No space left on device"},
        {"no inodes", [this] { FillInodes(); }, [this] { Free(); }, "No space left on device"},
        {"read-only", [this] { ReadOnly(true); }, [this] { ReadOnly(false); },
         "Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        ASSERT_EQ(Play().code, 0);
        const std::string before = Export();

        c.exhaust();
        const program::Result full = Play();
        EXPECT_EQ(full.code, 1);
        EXPECT_NE(full.err.find("Could not save"), std::string::npos) << full.err;
        EXPECT_NE(full.err.find(c.reason), std::string::npos) << full.err;
        EXPECT_EQ(Export(), before); // every file whole and as it was

        // Must precede the next case, whose first step deletes the folder and would fail on a
        // read-only mount.
        c.mend();
        const program::Result mended = Play();
        EXPECT_EQ(mended.code, 0) << mended.err;
        EXPECT_NE(Export(), before);
    }
}

// With little room left, a start keeps no backup rather than take the room its saves need.
TEST_F(FullDiskTest, ABackupIsOnlyTakenWithRoomToSpare) {
    ASSERT_EQ(Play().code, 0);
    FillBytes();
    const fs::path filler = mount / "filler";
    // Gives back 192 * 1024 = 196608 bytes, or 48 of the 4096-byte blocks: enough for the saves,
    // too little for a backup as well.
    fs::resize_file(filler, fs::file_size(filler) - 192 * 1024);
    const program::Result start = Play();
    EXPECT_EQ(start.code, 0) << start.err;
    EXPECT_EQ(start.err.find("Could not save"), std::string::npos) << start.err;
    EXPECT_NE(start.err.find("too little free room to keep a backup"), std::string::npos)
        << start.err;
    EXPECT_FALSE(fs::exists(folder / "backups" / ".unfinished"));
    EXPECT_FALSE(fs::exists(folder / "backups" / "1"));
}
