// The shipped program as a script runs it: exit code 0 only when the run did what was asked,
// and a clear message on standard error whenever it refuses; and what its start loads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LoopbackServer.h"
#include "engine/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The game binary sits at the top of the build folder, above the test programs.
fs::path gameBinary() {
    if (const char* env = std::getenv("QUILLORY_BINARY"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_regular_file(dir / "quillory", ec)) return dir / "quillory";
    return {};
}

struct GameRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the game with `args`, the environment changed by `unset` (removed) and `set`
// ("NAME=value"); a run that outlives `limit` is killed and counts as a failure.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
            const std::vector<std::string>& set = {}, std::chrono::seconds limit = std::chrono::seconds(30)) {
    GameRun result;
    fs::path binary = gameBinary();
    if (binary.empty()) return result;
    char errName[] = "/tmp/quillory-exit-XXXXXX";
    int errFd = mkstemp(errName);
    if (errFd < 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errFd, 2);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        for (const auto& name : unset) unsetenv(name.c_str());
        for (const auto& pair : set) putenv(const_cast<char*>(pair.c_str()));
        std::vector<char*> argv;
        std::string program = binary.string();
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.errors = "killed after the time limit";
            close(errFd);
            unlink(errName);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(errFd);
    std::ifstream in(errName);
    std::stringstream text;
    text << in.rdbuf();
    unlink(errName);
    result.errors = text.str();
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

class ApplicationExit : public ::testing::Test {
protected:
    void SetUp() override {
        if (gameBinary().empty()) GTEST_SKIP() << "the quillory binary is not built";
    }
    TempFolder data;
    std::vector<std::string> base() const { return {"--data-dir", data.path().string(), "--mute"}; }
    std::vector<std::string> with(std::vector<std::string> more) const {
        auto args = base();
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

TEST_F(ApplicationExit, ARunThatDidWhatWasAskedExitsZeroAndWritesItsScreenshot) {
    fs::path shot = data.path() / "shot.png";
    GameRun run = runGame(with({"--scene", "LobbyScene", "--headless", "--frames", "3", "--screenshot", shot.string()}));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::error_code ec;
    EXPECT_GT(fs::file_size(shot, ec), 1000u) << ec.message();
}

TEST_F(ApplicationExit, RefusalsExitNonZeroWithAClearMessage) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string nowhere = (data.path() / "missing-folder" / "shot.png").string();
    const std::vector<Case> cases = {
        {"unknown start scene", {"--scene", "NoSuchScene", "--headless", "--frames", "2"}, "'NoSuchScene' could not be loaded"},
        {"missing resources folder", {"--resources", "/nonexistent/quillory", "--headless", "--frames", "2"}, "resources folder"},
        {"unwritable screenshot", {"--scene", "LobbyScene", "--headless", "--frames", "2", "--screenshot", nowhere}, "could not be written"},
        {"screenshot without frames", {"--headless", "--screenshot", nowhere}, "--screenshot needs --frames"},
        {"a flag as a flag's value", {"--scene", "--headless", "--frames", "2"}, "--scene needs a value, not the option '--headless'"},
        {"no frames", {"--headless", "--frames", "0"}, "at least 1"},
    };
    for (const Case& c : cases) {
        GameRun run = runGame(with(c.args));
        EXPECT_NE(run.exitCode, 0) << c.what;
        EXPECT_NE(run.exitCode, -1) << c.what << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
    }
}

TEST_F(ApplicationExit, AWindowWhereNoDisplayExistsIsRefusedWithTheHintToRunHeadless) {
    // No display at all: SDL would fall back to drawing nowhere.
    GameRun run = runGame(with({"--scene", "LobbyScene", "--frames", "2"}), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_NE(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.exitCode, -1) << run.errors;
    EXPECT_NE(run.errors.find("--headless"), std::string::npos) << run.errors;
    // Asking SDL for its offscreen driver outright is no display either.
    run = runGame(with({"--scene", "LobbyScene", "--frames", "2"}), {"DISPLAY", "WAYLAND_DISPLAY"}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_NE(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("--headless"), std::string::npos) << run.errors;
}

// libcurl and its chain are opened by the first web request, not by every start. The dynamic
// loader reports each library it opens (LD_DEBUG), SDL's among them.
TEST_F(ApplicationExit, AStartLeavesTheWebLibraryUnloaded) {
    GameRun run = runGame(with({"--scene", "ToolkitSheet", "--headless", "--frames", "2"}), {}, {"LD_DEBUG=files"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.errors.find("file=libSDL2-2.0.so.0"), std::string::npos) << "the loader reported nothing";
    EXPECT_EQ(run.errors.find("libcurl"), std::string::npos) << run.errors.substr(run.errors.find("libcurl") - 200, 400);
}

// `--add-picture` stores one picture of the player's and ends: 0 when stored, 1 when refused.
TEST_F(ApplicationExit, AddingAPictureFromTheCommandLineStoresItOrSaysWhyNot) {
    TempFolder outside;
    fs::path picture = outside.path() / "Garden.bmp";
    {
        // A plain 24-bit BMP, written by hand: 400 x 300 of one warm colour.
        const int w = 400, h = 300, row = w * 3;
        std::ofstream out(picture, std::ios::binary);
        auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) out.put(char(v >> (8 * k))); };
        auto u16 = [&](uint16_t v) { out.put(char(v)); out.put(char(v >> 8)); };
        out << "BM";
        u32(54 + row * h); u32(0); u32(54);
        u32(40); u32(w); u32(h); u16(1); u16(24); u32(0); u32(row * h); u32(2835); u32(2835); u32(0); u32(0);
        for (int i = 0; i < w * h; ++i) { out.put(char(60)); out.put(char(140)); out.put(char(220)); }
    }
    GameRun added = runGame(with({"--add-picture", picture.string()}));
    EXPECT_EQ(added.exitCode, 0) << added.errors;
    std::error_code ec;
    size_t stored = 0;
    for (const auto& e : fs::directory_iterator(data.path() / "MyPictures", ec)) stored += e.path().extension() == ".png";
    EXPECT_EQ(stored, 1u);
    EXPECT_TRUE(fs::exists(picture));

    fs::path notes = outside.path() / "notes.png";
    std::ofstream(notes) << "words";
    GameRun refused = runGame(with({"--add-picture", notes.string()}));
    EXPECT_EQ(refused.exitCode, 1) << refused.errors;
    EXPECT_NE(refused.errors.find("was not added"), std::string::npos) << refused.errors;
    GameRun noFile = runGame(with({"--add-picture"}));
    EXPECT_EQ(noFile.exitCode, 2) << noFile.errors;
    EXPECT_NE(noFile.errors.find("--add-picture needs"), std::string::npos) << noFile.errors;
}

namespace {

// The data folder's lock held as a running copy holds it, for as long as this object lives.
struct RunningCopy {
    explicit RunningCopy(const fs::path& folder) {
        fd = ::open((folder / "quillory.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~RunningCopy() {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
};

bool holdsNoSave(const fs::path& folder) {
    std::error_code ec;
    return !fs::exists(folder / "SaveFile.kvs", ec) && !fs::exists(folder / "Preferences.kvs", ec) &&
           !fs::exists(folder / "Logs" / "quillory.log", ec);
}

}  // namespace

// A copy that cannot own its data folder would play on and lose everything: it says so and
// fails, whether another copy holds the lock or anything else keeps it from being taken.
TEST_F(ApplicationExit, ACopyThatCannotTakeTheDataFolderSaysSoAndExitsOne) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> block;
        std::vector<std::string> env;
        const char* message;
    };
    std::unique_ptr<RunningCopy> other;
    const std::vector<Case> cases = {
        {"another copy runs", [&](const fs::path& d) { other = std::make_unique<RunningCopy>(d); }, {"LANGUAGE=en"},
         "Another copy of Quillory is already running"},
        {"another copy runs, Japanese desktop", [&](const fs::path& d) { other = std::make_unique<RunningCopy>(d); },
         {"LANGUAGE=ja"}, "別のQuilloryがすでに起動しています"},
        {"a folder in the lock's place", [](const fs::path& d) { fs::create_directory(d / "quillory.lock"); }, {"LANGUAGE=en"},
         "Another copy of Quillory is already running"},
        {"a pipe in the lock's place", [](const fs::path& d) { ::mkfifo((d / "quillory.lock").c_str(), 0600); },
         {"LANGUAGE=en"}, "Another copy of Quillory is already running"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.block(folder.path());
        GameRun run = runGame({"--data-dir", folder.path().string(), "--mute", "--headless", "--scene", "LobbyScene", "--frames", "5"},
                              {"LC_ALL", "LANG"}, c.env);
        other.reset();
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_TRUE(holdsNoSave(folder.path())) << c.what;
    }
}

TEST_F(ApplicationExit, ADataFolderThatIsAFileOrEmptyIsAWrongOption) {
    fs::path file = data.path() / "a-file";
    std::ofstream(file) << "not a folder";
    GameRun run = runGame({"--data-dir", file.string(), "--headless", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("is a file"), std::string::npos) << run.errors;
    run = runGame({"--data-dir", "", "--headless", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("not an empty name"), std::string::npos) << run.errors;
}

TEST_F(ApplicationExit, ADataFolderThatCannotBeMadeOrWrittenStopsTheStartWithAMessage) {
    fs::path file = data.path() / "a-file";
    std::ofstream(file) << "not a folder";
    GameRun run = runGame({"--data-dir", (file / "inside").string(), "--headless", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("could not be created"), std::string::npos) << run.errors;
    // The same through the environment, which no option check sees.
    run = runGame({"--headless", "--frames", "2"}, {}, {"QUILLORY_DATA_DIR=" + file.string()});
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("a file of that name is in the way"), std::string::npos) << run.errors;
}

TEST_F(ApplicationExit, AReadOnlyDataFolderStopsTheStartWithAMessage) {
    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder is writable for root";
    fs::path locked = data.path() / "read-only";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    GameRun run = runGame({"--data-dir", locked.string(), "--headless", "--frames", "2"});
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("cannot be written"), std::string::npos) << run.errors;
}

// A script asking for frames or a screenshot of a scene that cannot be built learns it.
TEST_F(ApplicationExit, ASceneWithoutObjectsFailsARunThatCountsFrames) {
    TempFolder resources;
    fs::create_directories(resources / "Scenes");
    std::ofstream(resources / "Scenes" / "Broken.json") << R"({"objects":5})";
    GameRun run = runGame(with({"--resources", resources.path().string(), "--scene", "Broken", "--headless", "--frames", "3"}));
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("holds no objects list"), std::string::npos) << run.errors;
}

// A report sent in the last frames (here the tutorial's start) is not cut off by the end of
// the run: the host answers after a while and its reply still reaches the log.
TEST_F(ApplicationExit, AReportInFlightAtTheEndIsGivenTimeToFinish) {
    engine::LoopbackServer server;
    server.reply("/services/T0/B0/SECRETTOKEN", 200, "chat-accepted", "text/plain");
    server.hold();
    std::thread answer([&] {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server.held() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.release();
    });
    GameRun run = runGame(with({"--scene", "Tutorial", "--headless", "--frames", "3"}), {},
                          {"QUILLORY_SLACK_PUSH_URL=" + server.url("/services/T0/B0/SECRETTOKEN"), "QUILLORY_WEB_TIMEOUT=5"});
    server.release();
    answer.join();
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(server.requests().size(), 1u) << run.errors;
    EXPECT_NE(run.errors.find("chat-accepted"), std::string::npos) << run.errors;
}
