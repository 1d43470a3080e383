#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/testing/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/SaveFileStore.h"
#include "tests/engine/platform/FileBytes.h"

using engine::PrefsStore;
using engine::SaveFileStore;

namespace {

std::vector<uint8_t> validFile() {
    SaveFileStore::Values values;
    values["PlayerData"] = std::string("abc");
    values["count"] = int32_t(3);
    return SaveFileStore::encode(values);
}

}  // namespace

TEST(SaveFileStore, HoldsTypedValuesWithDefaultsAcrossInstances) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    {
        SaveFileStore store(file);
        EXPECT_FALSE(store.hasKey("text"));
        EXPECT_EQ(store.getString("text", "none"), "none");
        EXPECT_TRUE(store.setString("text", "héllo"));
        EXPECT_TRUE(store.setInt("int", -7));
        EXPECT_TRUE(store.setFloat("float", 0.8f));
        EXPECT_TRUE(store.setBool("GDPR_AGREEMENT", true));
    }
    SaveFileStore again(file);
    EXPECT_TRUE(again.hasKey("text"));
    EXPECT_EQ(again.getString("text"), "héllo");
    EXPECT_EQ(again.getInt("int"), -7);
    EXPECT_EQ(again.getFloat("float"), 0.8f);
    EXPECT_TRUE(again.getBool("GDPR_AGREEMENT"));
    // A value of another type reads as the default, as a missing one does.
    EXPECT_EQ(again.getInt("text", 5), 5);
    EXPECT_EQ(again.getString("int", "x"), "x");
    EXPECT_FALSE(again.getBool("float"));
    EXPECT_FALSE(again.loadFailed());
}

TEST(SaveFileStore, DeletesKeysAndTheFile) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    SaveFileStore store(file);
    store.setInt("a", 1);
    store.setInt("b", 2);
    EXPECT_TRUE(store.deleteKey("a"));
    EXPECT_TRUE(store.deleteKey("never-there"));
    EXPECT_FALSE(SaveFileStore(file).hasKey("a"));
    EXPECT_TRUE(SaveFileStore(file).hasKey("b"));
    EXPECT_TRUE(store.deleteFile());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_TRUE(store.deleteFile());
}

TEST(SaveFileStore, FilesAreReadableByTheirOwnerOnlyAndLeaveNoTemporary) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    // An older file with wide permissions is narrowed by the next write.
    writeBytes(file, validFile());
    ::chmod(file.c_str(), 0644);
    SaveFileStore store(file);
    store.setInt("x", 1);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveFile.kvs.tmp"));
    EXPECT_EQ(store.getString("PlayerData"), "abc");
}

TEST(SaveFileStore, ABatchReachesTheFileInOneWrite) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    SaveFileStore store(file);
    store.setInt("old", 1);
    store.beginBatch();
    store.setInt("a", 1);
    store.setString("b", "two");
    store.deleteKey("old");
    EXPECT_TRUE(SaveFileStore(file).hasKey("old"));
    EXPECT_FALSE(SaveFileStore(file).hasKey("a"));
    EXPECT_TRUE(store.endBatch());
    SaveFileStore reader(file);
    EXPECT_FALSE(reader.hasKey("old"));
    EXPECT_EQ(reader.getInt("a"), 1);
    EXPECT_EQ(reader.getString("b"), "two");
}

TEST(SaveFileStore, NoticesAFileChangedByAnotherWriter) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    SaveFileStore mine(file);
    EXPECT_FALSE(mine.hasKey("count"));
    SaveFileStore other(file);
    other.setInt("count", 9);
    EXPECT_EQ(mine.getInt("count"), 9);
}

TEST(SaveFileStore, AFailedWriteLeavesTheStoreAsTheFileIs) {
    TempFolder dir;
    SaveFileStore store(dir / "missing-folder" / "SaveFile.kvs");
    EXPECT_FALSE(store.setInt("a", 1));
    EXPECT_FALSE(store.hasKey("a"));
    store.beginBatch();
    store.setInt("b", 2);
    EXPECT_FALSE(store.endBatch());
    EXPECT_FALSE(store.hasKey("b"));
}

TEST(SaveFileStore, UnreadableFilesAreKeptAsideBeforeTheFirstWrite) {
    std::vector<uint8_t> good = validFile();
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<uint8_t> flipped = good;
    flipped[12] ^= 0x01;
    std::string text = "PlayerData=abc\n";
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"truncated", truncated},
        {"bit flip", flipped},
        {"foreign text", std::vector<uint8_t>(text.begin(), text.end())},
        {"empty", {}},
        {"magic only", {'Q', 'K', 'V', 'S'}},
    };
    for (const auto& [label, bytes] : cases) {
        TempFolder dir;
        auto file = dir / "SaveFile.kvs";
        writeBytes(file, bytes);
        Log::setSink([](Log::Level, std::string_view, void*) {}, nullptr);
        SaveFileStore store(file);
        EXPECT_FALSE(store.hasKey("PlayerData")) << label;
        EXPECT_TRUE(store.loadFailed()) << label;
        EXPECT_EQ(readBytes(file), bytes) << label << ": reading never changes the file";
        EXPECT_TRUE(store.setInt("fresh", 1)) << label;
        Log::setSink(nullptr, nullptr);
        EXPECT_EQ(readBytes(dir / "SaveFile.kvs.damaged"), bytes) << label;
        EXPECT_FALSE(store.loadFailed()) << label;
        EXPECT_EQ(SaveFileStore(file).getInt("fresh"), 1) << label;
    }
}

TEST(SaveFileStore, AnEarlierDamagedCopyIsNeverOverwritten) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    Log::setSink([](Log::Level, std::string_view, void*) {}, nullptr);
    writeBytes(file, {'o', 'n', 'e'});
    SaveFileStore(file).setInt("a", 1);
    writeBytes(file, {'t', 'w', 'o'});
    SaveFileStore(file).setInt("a", 2);
    Log::setSink(nullptr, nullptr);
    EXPECT_EQ(readBytes(dir / "SaveFile.kvs.damaged"), (std::vector<uint8_t>{'o', 'n', 'e'}));
    EXPECT_EQ(readBytes(dir / "SaveFile.kvs.damaged-2"), (std::vector<uint8_t>{'t', 'w', 'o'}));
}

TEST(SaveFileStore, ACallerCanAskToKeepAReadableFileAside) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    writeBytes(file, validFile());
    SaveFileStore store(file);
    store.keepDamagedCopy();
    store.setInt("count", 4);
    EXPECT_EQ(readBytes(dir / "SaveFile.kvs.damaged"), validFile());
    // Only the first write after the request keeps a copy.
    store.setInt("count", 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveFile.kvs.damaged-2"));
}

TEST(PrefsStore, HoldsChangesUntilSaveThenWritesThemDurably) {
    TempFolder dir;
    auto file = dir / PrefsStore::FILE_NAME;
    PrefsStore prefs(file);
    prefs.setInt("i", 3);
    prefs.setFloat("f", 1.5f);
    prefs.setString("s", "text");
    EXPECT_EQ(prefs.getInt("i"), 3);
    EXPECT_FALSE(PrefsStore(file).hasKey("i"));
    EXPECT_TRUE(prefs.save());
    PrefsStore again(file);
    EXPECT_EQ(again.getInt("i"), 3);
    EXPECT_EQ(again.getFloat("f"), 1.5f);
    EXPECT_EQ(again.getString("s"), "text");
    EXPECT_EQ(again.getInt("s", -1), -1);
    again.deleteKey("i");
    again.save();
    EXPECT_FALSE(PrefsStore(file).hasKey("i"));
    again.deleteAll();
    again.save();
    EXPECT_FALSE(PrefsStore(file).hasKey("s"));
}

namespace {

// A store file with its entries in the order given (the store writes them sorted by key;
// another writer need not).
std::vector<uint8_t> fileInOrder(const std::vector<std::pair<std::string, int32_t>>& entries) {
    std::vector<uint8_t> out = {'Q', 'K', 'V', 'S', 1};
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    put(uint32_t(entries.size()));
    for (const auto& [key, value] : entries) {
        out.push_back(2);
        put(uint32_t(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        put(uint32_t(value));
    }
    put(SaveFileStore::checksum(out));
    return out;
}

}  // namespace

// The store keeps its contents in the file's own bytes and finds keys by their order there:
// a file in another order reads the same, and one key twice is a damaged file.
TEST(SaveFileStore, AFileInAnyKeyOrderReadsWholeAndAKeyTwiceIsDamage) {
    TempFolder dir;
    auto file = dir / "SaveFile.kvs";
    writeBytes(file, fileInOrder({{"zeta", 1}, {"alpha", 2}, {"", 3}, {"mid", 4}, {"\xff", 5}}));
    {
        SaveFileStore store(file);
        EXPECT_FALSE(store.loadFailed());
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"", "alpha", "mid", "zeta", "\xff"}));
        EXPECT_EQ(store.getInt("zeta"), 1);
        EXPECT_EQ(store.getInt(""), 3);
        EXPECT_EQ(store.getInt("\xff"), 5);
        EXPECT_FALSE(store.hasKey("alph"));
        // Changes lie over the file's entries until written, then are the file's.
        ASSERT_TRUE(store.deleteKey("mid"));
        ASSERT_TRUE(store.setInt("beta", 6));
        ASSERT_TRUE(store.setInt("zeta", 7));
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"", "alpha", "beta", "zeta", "\xff"}));
    }
    SaveFileStore again(file);
    EXPECT_EQ(again.keys(), (std::vector<std::string>{"", "alpha", "beta", "zeta", "\xff"}));
    EXPECT_EQ(again.getInt("zeta"), 7);
    EXPECT_EQ(SaveFileStore::decode(readBytes(file))->size(), 5u);
    std::string why;
    EXPECT_FALSE(SaveFileStore::decode(fileInOrder({{"b", 1}, {"a", 2}, {"b", 3}}), &why));
    EXPECT_EQ(why, "duplicate key");
}
