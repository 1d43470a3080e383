/*
 * Reads stored records in two stages. parse() has check() verify the whole buffer without building
 * a tree, and returns a root value that shares the bytes and marks where it starts. Items and
 * Fields then walk a list or record by offset, stepping over each value with the same
 * skipPayload() that verified it. The operator() overloads copy the current field, field_, into a
 * variable when take() accepts its name and kind; otherwise the variable keeps what it had.
 */
#include "engine/platform/RecordReader.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/platform/ByteCodec.h"
#include "engine/platform/RecordWriter.h"

namespace engine {

namespace {

using Kind = RecordValue::Kind;
// The magic and one version byte stand before the root's type byte. check() reads the version at
// index 4, so the magic must stay four bytes long.
constexpr size_t HEADER = RecordWriter::MAGIC.size() + 1;

// Keeps the first reason given and returns false, so a failed step can be written as `step ||
// fail("...")`.
struct Failure {
    std::string why;
    bool operator()(const char* reason) {
        if (why.empty()) why = reason;
        return false;
    }
};

// A text is a 32-bit length followed by that many bytes.
bool skipText(bytes::Reader& in) {
    uint32_t n = 0;
    return in.u32(n) && in.skip(n);
}

// Checks the value of type `type` at the reader and steps over it without keeping anything,
// so that a hostile list or record costs time in proportion to its bytes and no memory.
bool skipPayload(bytes::Reader& in, uint8_t type, int depth, Failure& fail) {
    uint8_t flag = 0;
    // A byte that names no kind matches no case and ends at the "unknown value type" below.
    switch (Kind(type)) {
        case Kind::Null: return true;
        case Kind::Bool: return (in.u8(flag) && flag <= 1) || fail("bad boolean");
        case Kind::Int32: return in.skip(4) || fail("truncated integer");
        case Kind::Float: return in.skip(4) || fail("truncated float");
        case Kind::Double: return in.skip(8) || fail("truncated double");
        case Kind::Text: return skipText(in) || fail("truncated text");
        case Kind::DateTime: return in.skip(8) || fail("truncated date-time");
        case Kind::Record:
            // Limits the recursion, and so the call stack, that nested data can cause. The root
            // has depth 0, so at most MAX_DEPTH containers can lie inside one another.
            if (depth >= RecordReader::MAX_DEPTH) return fail("nested too deeply");
            if (!skipText(in)) return fail("truncated type name");
            for (;;) {
                // A record stores no field count. Each field is a type byte, a name and a payload,
                // and END_OF_RECORD in place of a type byte closes the record. An Int32 field
                // named "hp" takes 1 + 4 + 2 + 4 = 11 bytes.
                uint8_t field = 0;
                if (!in.u8(field)) return fail("truncated record");
                if (field == RecordWriter::END_OF_RECORD) return true;
                if (!skipText(in)) return fail("truncated field name");
                if (!skipPayload(in, field, depth + 1, fail)) return false;
            }
        case Kind::List: {
            if (depth >= RecordReader::MAX_DEPTH) return fail("nested too deeply");
            // A list is the name of its item type, a count, and then the items, each with a type
            // byte of its own.
            uint32_t count = 0;
            if (!skipText(in) || !in.u32(count)) return fail("truncated list");
            // Every item takes at least its type byte: a larger count cannot be real.
            if (count > in.remaining()) return fail("list longer than the data");
            for (uint32_t i = 0; i < count; ++i) {
                uint8_t item = 0;
                if (!in.u8(item)) return fail("truncated value");
                if (!skipPayload(in, item, depth + 1, fail)) return false;
            }
            return true;
        }
    }
    return fail("unknown value type");
}

std::optional<RecordValue> check(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string* error) {
    std::span<const uint8_t> all(*bytes);
    auto bad = [&](const std::string& why) -> std::optional<RecordValue> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (all.size() < HEADER) return bad("too short");
    for (size_t i = 0; i < RecordWriter::MAGIC.size(); ++i)
        if (all[i] != RecordWriter::MAGIC[i]) return bad("not a record");
    if (all[4] != RecordWriter::VERSION) return bad("unknown record version");
    bytes::Reader in(all, HEADER);
    Failure fail;
    uint8_t type = 0;
    if (!in.u8(type)) return bad("truncated value");
    if (!skipPayload(in, type, 0, fail)) return bad(fail.why);
    // The buffer must hold exactly one value.
    if (!in.atEnd()) return bad("trailing bytes");

    RecordValue root;
    // skipPayload() has accepted the type, so the cast gives a real Kind.
    root.kind = Kind(type);
    if (root.kind == Kind::Record || root.kind == Kind::List) {
        // Past the type byte, records and lists both begin with a type name.
        bytes::Reader name(all, HEADER + 1);
        name.text(root.text);
    }
    root.bytes = std::move(bytes);
    // The start of a value is the offset of its type byte, which is what Items and Fields expect.
    root.start = HEADER;
    return root;
}

}  // namespace

// Copies the bytes, so the caller's buffer may go away while values are still in use.
std::optional<RecordValue> RecordReader::parse(std::span<const uint8_t> bytes, std::string* error) {
    return check(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), error);
}

// Takes over the caller's vector instead of copying it.
std::optional<RecordValue> RecordReader::parse(std::vector<uint8_t>&& bytes, std::string* error) {
    return check(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), error);
}

// The walkers run over bytes that parse() has checked; they step with the same checked
// reader, so even a wrong offset could never take them past the end.

RecordReader::Items::Items(std::span<const uint8_t> bytes, size_t listStart) : bytes_(bytes) {
    // Steps over the type byte; the item type name is skipped and not compared with anything here.
    bytes::Reader in(bytes, listStart + 1);
    if (!skipText(in) || !in.u32(left_)) left_ = 0;
    pos_ = in.position();
}

// Sets `at` to the item's type byte, so its payload starts at at + 1. Fields::next() differs: its
// field.at is the payload itself.
bool RecordReader::Items::next(size_t& at, RecordValue::Kind& kind) {
    if (left_ == 0) return false;
    bytes::Reader in(bytes_, pos_);
    uint8_t type = 0;
    Failure fail;
    at = pos_;
    // Depth 1 is never more than the item's depth during parse(), so nesting accepted there is not
    // refused here.
    if (!in.u8(type) || !skipPayload(in, type, 1, fail)) {
        left_ = 0;
        return false;
    }
    kind = Kind(type);
    pos_ = in.position();
    --left_;
    return true;
}

RecordReader::Fields::Fields(std::span<const uint8_t> bytes, size_t recordStart) : bytes_(bytes) {
    bytes::Reader in(bytes, recordStart + 1);
    uint32_t n = 0;
    if (in.u32(n) && in.remaining() >= n) {
        // The type name, like the field names below, is a view into the bytes and is valid only as
        // long as they are.
        typeName_ = std::string_view(reinterpret_cast<const char*>(bytes.data() + in.position()), n);
        in.skip(n);
        pos_ = in.position();
    } else {
        pos_ = bytes.size();
    }
}

bool RecordReader::Fields::next(Field& field) {
    bytes::Reader in(bytes_, pos_);
    uint8_t type = 0;
    uint32_t n = 0;
    // Both the closing mark and unreadable data move pos_ to the end, so further calls keep
    // returning false.
    if (!in.u8(type) || type == RecordWriter::END_OF_RECORD || !in.u32(n) || in.remaining() < n) {
        pos_ = bytes_.size();
        return false;
    }
    field.name = std::string_view(reinterpret_cast<const char*>(bytes_.data() + in.position()), n);
    in.skip(n);
    field.kind = Kind(type);
    field.at = in.position();
    Failure fail;
    // The payload is stepped over only to find the next field. `field` is already filled by now,
    // so its content counts only when the result is true.
    if (!skipPayload(in, type, 1, fail)) {
        pos_ = bytes_.size();
        return false;
    }
    pos_ = in.position();
    return true;
}

bool RecordReader::take(std::string_view name, Kind kind, bool nullAllowed) {
    if (name != field_.name) return false;
    for (auto seen : taken_)
        if (seen == name) return false;
    // Noted before the kind is compared: the first field of a name decides, and a later duplicate
    // is ignored even if the first had the wrong kind.
    taken_.push_back(name);
    if (field_.kind == kind || (nullAllowed && field_.kind == Kind::Null)) return true;
    Log::warning(Log::format("Field {0} of {1} has another type; its default is kept", {name, typeName_}));
    return false;
}

uint32_t RecordReader::u32At(size_t at) const {
    bytes::Reader in(bytes_, at);
    uint32_t v = 0;
    in.u32(v);
    return v;
}

uint64_t RecordReader::u64At(size_t at) const {
    bytes::Reader in(bytes_, at);
    uint64_t v = 0;
    in.u64(v);
    return v;
}

std::string_view RecordReader::textAt(size_t at) const {
    bytes::Reader in(bytes_, at);
    uint32_t n = 0;
    if (!in.u32(n) || in.remaining() < n) return {};
    // `at` points to the length, and the text follows its four bytes. The result is a view, so
    // callers that keep it make a string.
    return std::string_view(reinterpret_cast<const char*>(bytes_.data() + at + 4), n);
}

void RecordReader::operator()(std::string_view name, bool& v) {
    if (take(name, Kind::Bool)) v = bytes_[field_.at] == 1;
}

void RecordReader::operator()(std::string_view name, int32_t& v) {
    // Stored as unsigned bits: 0xFFFFFFFF reads as -1.
    if (take(name, Kind::Int32)) v = int32_t(u32At(field_.at));
}

void RecordReader::operator()(std::string_view name, float& v) {
    if (take(name, Kind::Float)) v = std::bit_cast<float>(u32At(field_.at));
}

void RecordReader::operator()(std::string_view name, double& v) {
    if (take(name, Kind::Double)) v = std::bit_cast<double>(u64At(field_.at));
}

void RecordReader::operator()(std::string_view name, std::string& v) {
    // A text field stored as null (never set) reads as empty text.
    if (take(name, Kind::Text, true)) v = field_.kind == Kind::Null ? std::string() : std::string(textAt(field_.at));
}

// Unlike the plain string overload, this keeps null apart from empty text.
void RecordReader::operator()(std::string_view name, std::optional<std::string>& v) {
    if (take(name, Kind::Text, true))
        v = field_.kind == Kind::Null ? std::nullopt : std::optional<std::string>(textAt(field_.at));
}

void RecordReader::operator()(std::string_view name, DateTime& v) {
    // fromMicroseconds() clamps, so a stored count outside the range becomes the nearest bound.
    if (take(name, Kind::DateTime)) v = DateTime::fromMicroseconds(int64_t(u64At(field_.at)));
}

void RecordReader::operator()(std::string_view name, std::optional<DateTime>& v) {
    if (take(name, Kind::DateTime, true))
        v = field_.kind == Kind::Null ? std::nullopt
                                      : std::optional<DateTime>(DateTime::fromMicroseconds(int64_t(u64At(field_.at))));
}

// Reads the current field as a list, so take() must have accepted it as Kind::List first. The
// result is empty if anything is not an integer, and the callers then leave their variable alone;
// a half-read list never reaches them.
std::optional<std::vector<int32_t>> RecordReader::ints() const {
    if (textAt(field_.at) != RecordWriter::INT32_LIST) {
        Log::warning(Log::format("Field {0} of {1} is not a list of integers; its default is kept", {field_.name, typeName_}));
        return std::nullopt;
    }
    std::vector<int32_t> out;
    // Items wants the offset of a type byte and steps over it unread. field_.at is already the
    // payload, hence the minus one; the byte there is not the list's type but is never looked at.
    Items items(bytes_, field_.at - 1);
    size_t at = 0;
    Kind kind{};
    while (items.next(at, kind)) {
        // The declared item type does not bind the items, so each one's own type is checked too.
        if (kind != Kind::Int32) {
            Log::warning(Log::format("Field {0} of {1} holds a non-integer; its default is kept", {field_.name, typeName_}));
            return std::nullopt;
        }
        out.push_back(int32_t(u32At(at + 1)));
    }
    return out;
}

void RecordReader::operator()(std::string_view name, std::vector<int32_t>& v) {
    if (take(name, Kind::List))
        if (auto list = ints()) v = std::move(*list);
}

// Makes a new vector instead of filling the old one, so other holders of the old pointer see no
// change. A stored null is refused by take() and leaves the pointer as it was.
void RecordReader::operator()(std::string_view name, std::shared_ptr<std::vector<int32_t>>& v) {
    if (take(name, Kind::List))
        if (auto list = ints()) v = std::make_shared<std::vector<int32_t>>(std::move(*list));
}

}  // namespace engine
