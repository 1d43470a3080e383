/*
 * Records are written to bytes, parsed into a RecordValue and then read into a typed object, and
 * the tests check each of these stages. Parsing judges only the byte structure, while reading
 * compares the stored type name and matches fields by name. Small structs stand in for the current
 * shape of a save, an older shape and an unrelated type. Hand-built byte arrays cover input the
 * writer would not produce, including one that is run in a child process under a memory limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/RecordWriter.h"

using engine::DateTime;
using engine::RecordReader;
using engine::RecordValue;
using engine::RecordWriter;

namespace {

struct Sample {
    // This name is stored with the record and must match when it is read.
    static constexpr std::string_view TYPE_NAME = "Sample";
    bool flag = false;
    int32_t count = 0;
    float volume = 0;
    double money = 0;
    std::string name;
    std::optional<std::string> shadow;
    DateTime at;
    std::optional<DateTime> maybe;
    std::vector<int32_t> ids;
    // The default is an empty list, not a null pointer, so a new Sample already has something to
    // write.
    std::shared_ptr<std::vector<int32_t>> states = std::make_shared<std::vector<int32_t>>();

    // One field list serves both directions: Self can be const when writing and mutable when
    // reading. The string is the key in the stored record, so renaming one makes older records
    // lose that value.
    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("flag", self.flag);
        f("count", self.count);
        f("volume", self.volume);
        f("money", self.money);
        f("name", self.name);
        f("shadow", self.shadow);
        f("at", self.at);
        f("maybe", self.maybe);
        f("ids", self.ids);
        f("states", self.states);
    }
};

// An older shape of Sample: fewer fields, one of them of another type.
struct OldSample {
    // Sharing the name with Sample is what lets a record of this shape be read as one.
    static constexpr std::string_view TYPE_NAME = "Sample";
    int32_t count = 0;
    std::string volume;
    int32_t retired = 0;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        // Written first, so a reader that does not know the field has to step over it to reach
        // count.
        f("retired", self.retired);
        f("count", self.count);
        f("volume", self.volume);
    }
};

// Has a count field just as Sample does, so a refusal can only come from the type name.
struct Other {
    static constexpr std::string_view TYPE_NAME = "Other";
    int32_t count = 0;
    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("count", self.count);
    }
};

// The values are picked to expose lossy storage: a negative count, a money amount above the 32-bit
// integer limit of 2147483647, text outside ASCII and a date with 250 microseconds.
Sample full() {
    Sample s;
    s.flag = true;
    s.count = -123456;
    s.volume = 0.8f;
    s.money = 3019898880.0;
    s.name = "名前 and text";
    s.shadow = "7";
    s.at = DateTime::fromCivil(2024, 5, 1, 12, 3, 0, 250);
    s.maybe = DateTime::fromCivil(1999, 12, 31, 23, 59, 59);
    s.ids = {7, 1001, 1000, -1};
    s.states = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 10, 11, 21});
    return s;
}

// Returns null when parsing or reading fails, so callers assert on the pointer before they use it.
std::shared_ptr<Sample> roundTrip(const Sample& s) {
    auto bytes = RecordWriter::write(&s);
    auto value = RecordReader::parse(bytes);
    if (!value) return nullptr;
    return RecordReader::read<Sample>(*value);
}

// Collects log messages for as long as it is in scope. The sink holds a raw pointer to this
// object, so the destructor must detach it; each message is copied because the view need not
// outlive the call.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::setSink([](Log::Level, std::string_view m, void* u) { static_cast<LogCapture*>(u)->lines.emplace_back(m); },
                     this);
    }
    ~LogCapture() { Log::setSink(nullptr, nullptr); }
};

}  // namespace

TEST(RecordSerialiser, RoundTripsEveryFieldKind) {
    Sample s = full();
    auto back = roundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->flag, true);
    EXPECT_EQ(back->count, -123456);
    EXPECT_EQ(back->volume, 0.8f);
    EXPECT_EQ(back->money, 3019898880.0);
    EXPECT_EQ(back->name, s.name);
    EXPECT_EQ(back->shadow, std::optional<std::string>("7"));
    EXPECT_EQ(back->at, s.at);
    EXPECT_EQ(back->maybe, s.maybe);
    EXPECT_EQ(back->ids, s.ids);
    ASSERT_TRUE(back->states);
    EXPECT_EQ(*back->states, *s.states);
}

TEST(RecordSerialiser, AbsentOptionalsAndNeverSetDatesReadBack) {
    Sample s;
    auto back = roundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->shadow);
    EXPECT_FALSE(back->maybe);
    EXPECT_EQ(back->at.year(), 1);
    EXPECT_TRUE(back->ids.empty());
    EXPECT_TRUE(back->states && back->states->empty());
}

TEST(RecordSerialiser, MissingFieldsDefaultAndUnknownOnesAreSkipped) {
    OldSample old;
    old.count = 42;
    old.volume = "loud";
    old.retired = 9;
    LogCapture log;
    auto value = RecordReader::parse(RecordWriter::write(&old));
    ASSERT_TRUE(value);
    auto s = RecordReader::read<Sample>(*value);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 42);       // present and of the right type
    EXPECT_EQ(s->volume, 0.f);     // present with another type: default kept
    EXPECT_EQ(s->name, "");        // missing: default
    EXPECT_FALSE(s->maybe);
    // Only the field with the wrong type is logged. The missing fields and the unknown "retired"
    // pass in silence, as they are normal between versions of a save.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("volume"), std::string::npos);
}

TEST(RecordSerialiser, TypeNameDecidesWhatALoadAccepts) {
    Sample s = full();
    auto value = RecordReader::parse(RecordWriter::write(&s));
    ASSERT_TRUE(value);
    EXPECT_FALSE(RecordReader::read<Other>(*value));
    // A single record is not accepted as a list of one, and below a list is not accepted as a
    // record.
    EXPECT_FALSE(RecordReader::readList<Sample>(*value));

    std::vector<std::shared_ptr<Sample>> list{std::make_shared<Sample>(full()), std::make_shared<Sample>()};
    auto listValue = RecordReader::parse(RecordWriter::writeList(list));
    ASSERT_TRUE(listValue);
    EXPECT_FALSE(RecordReader::read<Sample>(*listValue));
    EXPECT_FALSE(RecordReader::readList<Other>(*listValue));
    auto back = RecordReader::readList<Sample>(*listValue);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0]->count, -123456);
    EXPECT_EQ((*back)[1]->count, 0);

    // An empty list still knows what it is a list of.
    auto empty = RecordReader::parse(RecordWriter::writeList(std::vector<std::shared_ptr<Sample>>{}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(RecordReader::readList<Sample>(*empty));
    EXPECT_FALSE(RecordReader::readList<Other>(*empty));

    // A null pointer is written as a valid record of kind Null. Parsing therefore succeeds, and it
    // is the typed read that returns nothing.
    auto null = RecordReader::parse(RecordWriter::write<Sample>(nullptr));
    ASSERT_TRUE(null);
    EXPECT_EQ(null->kind, RecordValue::Kind::Null);
    EXPECT_FALSE(RecordReader::read<Sample>(*null));
}

TEST(RecordSerialiser, EveryTruncationAndTrailingGarbageIsRefused) {
    Sample s = full();
    auto bytes = RecordWriter::write(&s);
    // Starts at 0, so empty input is covered too. No prefix may pass for a shorter valid record.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(RecordReader::parse(cut)) << n;
    }
    bytes.push_back(0);
    std::string why;
    EXPECT_FALSE(RecordReader::parse(bytes, &why));
    EXPECT_EQ(why, "trailing bytes");
}

TEST(RecordSerialiser, HostileShapesAreRefusedWithoutHugeAllocationsOrDeepRecursion) {
    // A list claiming four billion items in a dozen bytes.
    std::vector<uint8_t> huge{'Q', 'R', 'E', 'C', 1, 8, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    std::string why;
    // The count is the last thing in the data, with no item bytes after it, so comparing it with
    // what remains is enough to refuse it before allocating.
    EXPECT_FALSE(RecordReader::parse(huge, &why));
    EXPECT_EQ(why, "list longer than the data");

    // Lists nested far deeper than any record needs.
    std::vector<uint8_t> deep{'Q', 'R', 'E', 'C', 1};
    // Each level is a list with an empty name and one item, nine bytes in all. The counts are
    // truthful here, so the length check passes and only the depth limit can stop the recursion.
    for (int i = 0; i < 10000; ++i) {
        deep.insert(deep.end(), {8, 0, 0, 0, 0, 1, 0, 0, 0});
    }
    deep.push_back(0);
    EXPECT_FALSE(RecordReader::parse(deep, &why));
    EXPECT_EQ(why, "nested too deeply");

    std::vector<uint8_t> foreign{'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};
    EXPECT_FALSE(RecordReader::parse(foreign));
}

// A list's stated count used to be reserved up front: 40 million one-byte items took gigabytes
// and, under a memory limit, ended the game with bad_alloc. Memory now follows the records.
TEST(RecordSerialiser, AHugeListOfTinyItemsTakesMemoryInProportionToItsBytes) {
    const uint32_t count = 40'000'000;
    // Builds a list of count equal items, each a type byte followed by zeros. The fixed part takes
    // 20 bytes: six up to the list type, four for the name length, six for "Sample" and four for
    // the count, low byte first. The items therefore start at offset 20.
    auto build = [&](uint8_t itemType, size_t itemBytes) {
        std::vector<uint8_t> bytes{'Q', 'R', 'E', 'C', 1, 8, 6, 0, 0, 0, 'S', 'a', 'm', 'p', 'l', 'e'};
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(count >> (8 * i)));
        bytes.resize(bytes.size() + size_t(count) * itemBytes, 0);
        for (size_t at = 20; at < bytes.size(); at += itemBytes) bytes[at] = itemType;
        return bytes;
    };
    // The limit applies to a whole process and cannot be raised again without privilege, so the
    // work runs in a child and the test process stays unrestricted.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(60);
        Log::setSink([](Log::Level, std::string_view, void*) {}, nullptr);
        // 40 MB of nulls, 200 MB of integers: a generous limit above what the process already
        // maps, far below a reserve of the count.
        size_t mapped = 0;
        // The first number in statm is the total mapped size in pages. RLIMIT_AS counts address
        // space already in use, so the limit has to be set on top of it.
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%zu", &mapped) != 1) mapped = 0;
            std::fclose(statm);
        }
        size_t bytes = mapped * size_t(::sysconf(_SC_PAGESIZE)) + (size_t(1000) << 20);
        rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        auto nulls = RecordReader::parse(build(0, 1));
        // Each failing step has its own exit code, which tells the parent where it stopped. _Exit
        // skips exit handlers and static destructors, which belong to the parent's test run.
        if (!nulls) std::_Exit(1);
        auto list = RecordReader::readList<Sample>(*nulls);
        // Null items are left out of the result, so 40 million of them give a valid but empty
        // list.
        if (!list || !list->empty()) std::_Exit(2);
        // Integers where records belong: refused, again without a reserve of the count.
        auto ints = RecordReader::parse(build(2, 5));
        // Parsing accepts the integers, as the bytes are well formed; the typed read then refuses
        // the whole list.
        if (!ints || RecordReader::readList<Sample>(*ints)) std::_Exit(3);
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit code exists only after a normal exit, so death by a signal, such as the alarm, is
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
