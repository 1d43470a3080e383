/*
 * Checks the log file's permissions, its rotation and what happens when it cannot be opened. Each
 * test logs into a TempFolder of its own and closes the file before it ends. Log keeps its state
 * between calls, so settings changed here are put back. Standard error is redirected to a file
 * where its text is examined or would clutter the run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// Standard error of the block, read back from a file.
class StderrCapture {
public:
    // Flushing first keeps earlier buffered text out of the file. The copy in saved_ is what stop
    // needs to bring standard error back, so each capture must be stopped once.
    explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(file.c_str(), "w");
        ::dup2(::fileno(f), 2);
        // Descriptor 2 is a duplicate and stays open after this.
        std::fclose(f);
    }
    std::string stop() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        return readText(file_);
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

mode_t modeOf(const std::filesystem::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST(LogFile, IsPrivateToTheUserEvenWhenAnOlderOneWasNot) {
    TempFolder dir;
    auto file = dir / "quillory.log";
    std::ofstream(file) << "an old line\n";
    ::chmod(file.c_str(), 0644);
    // With an empty umask, the narrowing from 0644 to 0600 can come only from the log itself.
    mode_t old = ::umask(0);
    Log::openFile(dir.path().string());
    ::umask(old);
    Log::log("a private line");
    Log::closeFile();
    EXPECT_EQ(modeOf(file), mode_t(0600));
    std::string text = readText(file);
    EXPECT_NE(text.find("an old line"), std::string::npos) << "appended, not replaced";
    EXPECT_NE(text.find("a private line"), std::string::npos);
}

TEST(LogFile, RotatesAtAFixedSizeKeepingOneEarlierFile) {
    TempFolder dir;
    Log::setRotationSize(4000);
    Log::openFile(dir.path().string());
    StderrCapture quiet(dir / "stderr.txt");
    // Over 19000 bytes at a limit of 4000 force several rotations, so the earlier file must be
    // replaced rather than numbered on.
    for (int i = 0; i < 400; ++i) Log::log("line " + std::to_string(i) + " " + std::string(40, 'x'));
    quiet.stop();
    Log::closeFile();
    Log::setRotationSize(0);
    auto current = dir / "quillory.log";
    auto earlier = dir / "quillory.log.1";
    ASSERT_TRUE(std::filesystem::exists(earlier));
    EXPECT_FALSE(std::filesystem::exists(dir / "quillory.log.2"));
    EXPECT_LT(std::filesystem::file_size(current), 4000u);
    // A file is rotated once it has reached the limit, so it may exceed it by about one line.
    EXPECT_GE(std::filesystem::file_size(earlier), 4000u);
    EXPECT_LT(std::filesystem::file_size(earlier), 4200u);
    EXPECT_NE(readText(current).find("line 399 "), std::string::npos);
    EXPECT_EQ(modeOf(earlier), mode_t(0600));
    EXPECT_EQ(modeOf(current), mode_t(0600));
}

TEST(LogFile, ALogFileThatCannotBeOpenedIsReportedOnceOnStandardError) {
    TempFolder dir;
    // A regular file in the folder's place makes opening fail whatever the user's rights.
    std::ofstream(dir / "not-a-folder") << "x";
    // The capture starts before openFile so that a report made there is caught as well.
    StderrCapture capture(dir / "stderr.txt");
    Log::openFile((dir / "not-a-folder").string());
    for (int i = 0; i < 5; ++i) Log::warning("still logging");
    std::string said = capture.stop();
    Log::closeFile();
    EXPECT_EQ(occurrences(said, "could not be opened"), 1u) << said;
    EXPECT_NE(said.find("not-a-folder"), std::string::npos);
    EXPECT_EQ(occurrences(said, "still logging"), 5u) << "the lines still reach standard error";
}
