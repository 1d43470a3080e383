#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveFileStore.h"
#include "tests/engine/platform/FileBytes.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TempFolder.h"

using engine::SaveFileStore;

namespace {

struct QuietLog {
    QuietLog() { Log::setSink([](Log::Level, std::string_view, void*) {}, nullptr); }
    ~QuietLog() { Log::setSink(nullptr, nullptr); }
};

// Runs `body` in a child process (which must not outlive a stuck test) and gives its exit
// code, or 128 + the signal that ended it.
int inChild(const std::function<int()>& body, int seconds = 20) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(unsigned(seconds));
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        std::_Exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A child's own mount namespace with a small memory file system at `where`, so that a test
// can fill a disk or make it read-only; false where the system does not allow it.
bool privateSmallDisk(const std::filesystem::path& where, const char* size) {
    if (::unshare(CLONE_NEWNS) != 0) {
        uid_t uid = ::getuid();
        gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    std::string options = std::string("size=") + size;
    return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

constexpr int SKIPPED = 77;

std::string big(size_t n) { return std::string(n, 'x'); }

}  // namespace

TEST(SaveFileGenerations, EveryWriteKeepsTheFileItReplacesAndADamagedFileFallsBackToIt) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    SaveFileStore store(file);
    ASSERT_TRUE(store.setInt("coins", 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveFile.kvs.prev")) << "nothing was replaced yet";
    ASSERT_TRUE(store.setInt("coins", 2));
    ASSERT_TRUE(store.setInt("coins", 3));
    EXPECT_EQ(SaveFileStore(dir / "SaveFile.kvs.prev").getInt("coins"), 2);
    EXPECT_EQ(store.previousValue("coins"), SaveFileStore::Value(int32_t(2)));

    std::vector<uint8_t> damaged = readBytes(file);
    damaged[damaged.size() / 2] ^= 0x10;
    writeBytes(file, damaged);
    QuietLog quiet;
    SaveFileStore reopened(file);
    EXPECT_TRUE(reopened.loadFailed());
    EXPECT_EQ(reopened.getInt("coins"), 2) << "the previous save, not an empty store";
    ASSERT_TRUE(reopened.setInt("coins", 4));
    EXPECT_EQ(readBytes(dir / "SaveFile.kvs.damaged"), damaged);
    // The damaged file never becomes the kept generation.
    EXPECT_EQ(SaveFileStore(dir / "SaveFile.kvs.prev").getInt("coins"), 2);
    EXPECT_EQ(SaveFileStore(file).getInt("coins"), 4);
}

TEST(SaveFileGenerations, DeleteFileTakesTheKeptCopiesAndStaleTemporariesWithIt) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    SaveFileStore store(file);
    store.setInt("a", 1);
    store.setInt("a", 2);
    store.keepDamagedCopy();
    store.setInt("a", 3);
    writeBytes(dir / "SaveFile.kvs.damaged-2", {1});
    writeBytes(dir / "SaveFile.kvs.tmp-999999999-0", {1});  // a writer that no longer runs
    writeBytes(dir / "Other.kvs", {1});
    ASSERT_TRUE(store.deleteFile());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Other.kvs"});
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.previousValue("a"));
}

// Two writers of one file, each through a temporary of its own: the file is always one
// writer's complete state, never a mix or a truncated one.
TEST(SaveFileGenerations, TwoWritersOfOneFileNeverLeaveItUnreadable) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    engine::AtomicFile::setSyncEnabled(false);
    auto writer = [&](int id) {
        return [&, id] {
            SaveFileStore store(file);
            for (int i = 0; i < 300; ++i)
                store.setString("state", std::to_string(id) + big(size_t(2000 + 7 * i)));
            return 0;
        };
    };
    pid_t a = ::fork();
    if (a == 0) std::_Exit(writer(1)());
    pid_t b = ::fork();
    if (b == 0) std::_Exit(writer(2)());
    int unreadable = 0;
    QuietLog quiet;
    for (int i = 0; i < 300; ++i) {
        auto bytes = engine::AtomicFile::read(file, SaveFileStore::MAX_FILE_BYTES);
        if (bytes && !SaveFileStore::decode(*bytes)) ++unreadable;
    }
    int sa = 0, sb = 0;
    ::waitpid(a, &sa, 0);
    ::waitpid(b, &sb, 0);
    engine::AtomicFile::setSyncEnabled(true);
    EXPECT_EQ(unreadable, 0);
    EXPECT_TRUE(SaveFileStore::decode(readBytes(file)));
}

// A FIFO (or any non-file) in the save's place used to hang the load in open().
TEST(SaveFileFailures, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    int code = inChild([&] {
        SaveFileStore store(file);
        if (store.hasKey("a") || !store.loadFailed()) return 1;
        // The save does not write through the FIFO either: it keeps the odd file aside.
        return store.setInt("a", 1) ? 0 : 2;
    }, 5);
    EXPECT_EQ(code, 0) << "a code of 142 means the load hung";
}

// Past the process's file-size limit the kernel sends SIGXFSZ, which used to end the game in
// the middle of a save.
TEST(SaveFileFailures, AFileSizeLimitFailsTheSaveKeepsTheOldOneAndTheGameGoesOn) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    ASSERT_TRUE(SaveFileStore(file).setString("progress", "the old save"));
    std::vector<uint8_t> before = readBytes(file);
    int code = inChild([&] {
        rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return SKIPPED;
        SaveFileStore store(file);
        if (store.setString("progress", big(100000))) return 1;  // must report the failure
        if (store.getString("progress") != "the old save") return 2;
        return store.setString("progress", "small again") ? 0 : 3;  // and the game goes on
    });
    if (code == SKIPPED) GTEST_SKIP() << "no file-size limit here";
    EXPECT_EQ(code, 0) << "128 + 25 means SIGXFSZ ended the process";
    EXPECT_EQ(SaveFileStore(file).getString("progress"), "small again");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path().filename() << " was left";
}

TEST(SaveFileFailures, AFullDiskOrAReadOnlyFolderFailsTheSaveAndKeepsTheOldOneWhole) {
    TempFolder dir;
    int code = inChild([&] {
        if (!privateSmallDisk(dir.path(), "64k")) return SKIPPED;
        auto file = dir / "SaveFile.kvs";
        SaveFileStore store(file);
        if (!store.setString("progress", big(20000))) return 1;
        if (!store.setString("progress", big(20001))) return 2;
        // Full: the new state does not fit beside the old one and its kept generation.
        if (store.setString("progress", big(50000))) return 3;
        if (store.getString("progress").size() != 20001) return 4;
        if (SaveFileStore(file).getString("progress").size() != 20001) return 5;
        if (::mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return SKIPPED;
        if (store.setString("progress", "x")) return 6;
        if (SaveFileStore(file).getString("progress").size() != 20001) return 7;
        return 0;
    });
    if (code == SKIPPED) GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(code, 0);
}

// One game per data folder: a second copy reads, says so and writes nothing.
TEST(DataFolderLock, ASecondCopyOnTheSameFolderSaysSoAndDoesNotWrite) {
    TempFolder dir;
    engine::DataFolder::set(dir.path());
    ASSERT_TRUE(engine::DataFolder::lock());
    EXPECT_TRUE(engine::DataFolder::writable());
    auto file = dir / "SaveFile.kvs";
    ASSERT_TRUE(SaveFileStore(file).setInt("coins", 5));
    std::vector<uint8_t> before = readBytes(file);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10);
        ::dup2(out[1], 2);
        // A second process: as the game does it at start-up.
        engine::DataFolder::set(dir / "elsewhere");
        engine::DataFolder::choose(dir.path());
        if (engine::DataFolder::writable()) std::_Exit(1);
        Log::openFile((dir / "Logs").string());
        Log::log("a line of the second copy");
        if (std::filesystem::exists(dir / "Logs" / "quillory.log")) std::_Exit(4);
        SaveFileStore store(file);
        if (store.getInt("coins") != 5) std::_Exit(2);
        if (store.setInt("coins", 6) || store.deleteFile()) std::_Exit(3);
        std::_Exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(said.find("Another copy of Quillory is using the data folder"), std::string::npos) << said;
    EXPECT_EQ(readBytes(file), before);
    // The lock goes with its process, even a killed one: a later start owns the folder.
    engine::DataFolder::set(dir / "elsewhere");
    int code = inChild([&] {
        engine::DataFolder::choose(dir.path());
        return engine::DataFolder::writable() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// A file damaged again and again keeps only its newest copies, and saving never stops for
// want of a free name.
TEST(SaveFileFailures, RepeatedDamageKeepsTheTenNewestCopiesAndStillSaves) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    QuietLog quiet;
    for (int round = 0; round < 14; ++round) {
        writeBytes(file, {'b', 'a', 'd', uint8_t(round)});
        SaveFileStore store(file);
        ASSERT_TRUE(store.setInt("round", round)) << round;
    }
    int copies = 0;
    bool newestKept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().filename().string().find(".damaged") == std::string::npos) continue;
        ++copies;
        newestKept |= readBytes(e.path()) == std::vector<uint8_t>{'b', 'a', 'd', 13};
    }
    EXPECT_EQ(copies, 10);
    EXPECT_TRUE(newestKept);
    EXPECT_EQ(SaveFileStore(file).getInt("round"), 13);
}

// The settings file is outside data too: a FIFO in its place must not stall the game.
TEST(SaveFileFailures, AFifoInPlaceOfTheSettingsFileReadsAsNoSettings) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "settings.ini").c_str(), 0600), 0);
    int code = inChild([&] {
        engine::DataFolder::set(dir.path());
        return engine::Settings::find("chat.webhook") ? 1 : 0;
    }, 5);
    EXPECT_EQ(code, 0) << "a code of 142 means the read hung";
}

// A folder at the file's name (or at every name a damaged copy could take) cannot be read,
// copied or renamed over; it is moved aside as a damaged file is, and the save goes on.
TEST(SaveFileFailures, AFolderWhereTheFileOrEveryDamagedCopyShouldBeIsMovedAsideAndTheSaveGoesOn) {
    QuietLog quiet;
    struct Case {
        const char* what;
        bool folderAsFile;
        bool foldersAsCopies;
    };
    for (Case c : {Case{"a folder as the file", true, false}, Case{"folders as every copy, a damaged file", false, true},
                   Case{"folders everywhere", true, true}}) {
        TempFolder dir;
        auto file = dir / "SaveFile.kvs";
        if (c.folderAsFile) {
            std::filesystem::create_directory(file);
            std::ofstream(file / "keep-me") << "someone's file";
        } else {
            writeBytes(file, {'b', 'a', 'd'});
        }
        if (c.foldersAsCopies) {
            std::filesystem::create_directory(dir / "SaveFile.kvs.damaged");
            for (int n = 2; n <= 10; ++n) std::filesystem::create_directory(dir / ("SaveFile.kvs.damaged-" + std::to_string(n)));
        }
        {
            SaveFileStore store(file);
            ASSERT_TRUE(store.setInt("coins", 5)) << c.what;
            ASSERT_TRUE(store.setInt("coins", 6)) << c.what << ": and every later save";
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << c.what;
        EXPECT_EQ(SaveFileStore(file).getInt("coins"), 6) << c.what;
        // Nothing of what stood there is lost.
        int keptFolder = 0, keptFile = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().find("SaveFile.kvs.damaged") != 0) continue;
            if (std::filesystem::exists(e.path() / "keep-me")) ++keptFolder;
            if (e.is_regular_file() && readBytes(e.path()) == std::vector<uint8_t>{'b', 'a', 'd'}) ++keptFile;
        }
        EXPECT_EQ(keptFolder, c.folderAsFile ? 1 : 0) << c.what;
        EXPECT_EQ(keptFile, c.folderAsFile ? 0 : 1) << c.what;
    }
}

// A killed writer's temporary can carry the number the kernel later gives a new process; that
// writer must not meet it ("File exists").
TEST(SaveFileFailures, AWriterWhoseProcessNumberWasReusedStillSaves) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    QuietLog quiet;
    // What writers that had this process's number left, the first thousands of their writes.
    for (int n = 0; n < 3000; ++n)
        std::ofstream(dir / ("SaveFile.kvs.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n))) << "left";
    SaveFileStore store(file);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.setInt("coins", i)) << i;
    EXPECT_EQ(SaveFileStore(file).getInt("coins"), 19);
}

// The next start clears what killed writers left; a folder the game owns has no writer but
// itself, so even a temporary whose process number now belongs to a running program goes.
TEST(SaveFileFailures, TemporariesOfKilledWritersAreRemovedAtTheNextStart) {
    TempFolder dir;
    QuietLog quiet;
    const std::vector<std::string> stale = {"SaveFile.kvs.tmp-1-7",  // pid 1 runs: a reused number
                                            "SaveFile.kvs.tmp-" + std::to_string(::getpid()) + "-3",
                                            "SaveFile.kvs.tmp-2147483646-0"};
    auto make = [&](const std::filesystem::path& folder) {
        for (const auto& name : stale) std::ofstream(folder / name) << "left";
        std::ofstream(folder / "Other.kvs.tmp-2147483646-0") << "not ours";
    };
    make(dir.path());
    engine::DataFolder::set(dir.path());
    ASSERT_TRUE(engine::DataFolder::lock());
    EXPECT_FALSE(SaveFileStore(dir / "SaveFile.kvs").hasKey("x"));
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / "Other.kvs.tmp-2147483646-0"));
    // A folder the game does not own: only temporaries of processes that are gone.
    TempFolder other;
    make(other.path());
    EXPECT_FALSE(SaveFileStore(other / "SaveFile.kvs").hasKey("x"));
    EXPECT_TRUE(std::filesystem::exists(other / stale[0]));
    EXPECT_FALSE(std::filesystem::exists(other / stale[2]));
}

// The game's store keeps a failed save's changes: reads see them and the next write puts
// them on the disk, so progress is not lost to one full disk moment.
TEST(SaveFileFailures, AStoreThatKeepsUnsavedChangesWritesThemWithTheNextSave) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    ASSERT_TRUE(SaveFileStore(file).setString("progress", "the old save"));
    int code = inChild([&] {
        rlimit low{4096, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &low) != 0) return SKIPPED;
        SaveFileStore store(file);
        store.setKeepsUnsavedChanges(true);
        store.beginBatch();
        store.setString("progress", big(100000));
        store.setInt("coins", 7);
        if (store.endBatch()) return 1;
        if (!store.hasUnsavedChanges()) return 2;
        if (store.getString("progress").size() != 100000 || store.getInt("coins") != 7) return 3;
        if (SaveFileStore(file).getString("progress") != "the old save") return 4;
        rlimit high{RLIM_INFINITY, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &high) != 0) return SKIPPED;
        if (!store.setInt("tickets", 3)) return 5;
        return store.hasUnsavedChanges() ? 6 : 0;
    });
    if (code == SKIPPED) GTEST_SKIP() << "no file-size limit here";
    ASSERT_EQ(code, 0);
    SaveFileStore reread(file);
    EXPECT_EQ(reread.getString("progress").size(), 100000u);
    EXPECT_EQ(reread.getInt("coins"), 7);
    EXPECT_EQ(reread.getInt("tickets"), 3);
}
