#include "engine/platform/RecordReader.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/platform/ByteCodec.h"
#include "engine/platform/RecordWriter.h"

namespace engine {

namespace {

using Kind = RecordValue::Kind;

class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : bytes_(bytes), in_(bytes) {}

    bool header() {
        if (bytes_.size() < RecordWriter::MAGIC.size() + 1) return fail("too short");
        for (size_t i = 0; i < RecordWriter::MAGIC.size(); ++i)
            if (bytes_[i] != RecordWriter::MAGIC[i]) return fail("not a record");
        if (bytes_[4] != RecordWriter::VERSION) return fail("unknown record version");
        in_ = bytes::Reader(bytes_, 5);
        return true;
    }

    bool value(RecordValue& out, int depth) {
        uint8_t type = 0;
        if (!u8(type)) return fail("truncated value");
        return payload(type, out, depth);
    }

    bool atEnd() const { return in_.atEnd(); }
    const std::string& error() const { return error_; }
    bool fail(const char* why) {
        if (error_.empty()) error_ = why;
        return false;
    }

private:
    size_t remaining() const { return in_.remaining(); }
    bool u8(uint8_t& v) { return in_.u8(v); }
    bool u32(uint32_t& v) { return in_.u32(v); }
    bool u64(uint64_t& v) { return in_.u64(v); }
    bool text(std::string& v) { return in_.text(v); }

    bool payload(uint8_t type, RecordValue& out, int depth) {
        uint32_t raw32 = 0;
        uint64_t raw64 = 0;
        uint8_t flag = 0;
        switch (Kind(type)) {
            case Kind::Null: out.kind = Kind::Null; return true;
            case Kind::Bool:
                if (!u8(flag) || flag > 1) return fail("bad boolean");
                out.kind = Kind::Bool;
                out.boolValue = flag == 1;
                return true;
            case Kind::Int32:
                if (!u32(raw32)) return fail("truncated integer");
                out.kind = Kind::Int32;
                out.intValue = int32_t(raw32);
                return true;
            case Kind::Float:
                if (!u32(raw32)) return fail("truncated float");
                out.kind = Kind::Float;
                out.floatValue = std::bit_cast<float>(raw32);
                return true;
            case Kind::Double:
                if (!u64(raw64)) return fail("truncated double");
                out.kind = Kind::Double;
                out.doubleValue = std::bit_cast<double>(raw64);
                return true;
            case Kind::Text:
                if (!text(out.text)) return fail("truncated text");
                out.kind = Kind::Text;
                return true;
            case Kind::DateTime:
                if (!u64(raw64)) return fail("truncated date-time");
                out.kind = Kind::DateTime;
                out.dateTime = DateTime::fromMicroseconds(int64_t(raw64));
                return true;
            case Kind::Record: return record(out, depth);
            case Kind::List: return list(out, depth);
        }
        return fail("unknown value type");
    }

    bool record(RecordValue& out, int depth) {
        if (depth >= RecordReader::MAX_DEPTH) return fail("nested too deeply");
        out.kind = Kind::Record;
        if (!text(out.text)) return fail("truncated type name");
        for (;;) {
            uint8_t type = 0;
            if (!u8(type)) return fail("truncated record");
            if (type == RecordWriter::END_OF_RECORD) return true;
            RecordValue::Field field;
            if (!text(field.name)) return fail("truncated field name");
            if (!payload(type, field.value, depth + 1)) return false;
            out.fields.push_back(std::move(field));
        }
    }

    bool list(RecordValue& out, int depth) {
        if (depth >= RecordReader::MAX_DEPTH) return fail("nested too deeply");
        out.kind = Kind::List;
        uint32_t count = 0;
        if (!text(out.text) || !u32(count)) return fail("truncated list");
        // Every item takes at least one byte: a larger count cannot be real.
        if (count > remaining()) return fail("list longer than the data");
        out.items.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            RecordValue item;
            if (!value(item, depth + 1)) return false;
            out.items.push_back(std::move(item));
        }
        return true;
    }

    std::span<const uint8_t> bytes_;
    bytes::Reader in_;
    std::string error_;
};

}  // namespace

std::optional<RecordValue> RecordReader::parse(std::span<const uint8_t> bytes, std::string* error) {
    Parser p(bytes);
    RecordValue root;
    bool ok = p.header() && p.value(root, 0);
    if (ok && !p.atEnd()) ok = p.fail("trailing bytes");
    if (!ok) {
        if (error) *error = p.error();
        return std::nullopt;
    }
    return root;
}

const RecordValue* RecordReader::find(std::string_view name, Kind kind, bool nullAllowed) const {
    const RecordValue* f = record_.field(name);
    if (!f) return nullptr;
    if (f->kind == kind || (nullAllowed && f->kind == Kind::Null)) return f;
    Log::warning(Log::format("Field {0} of {1} has another type; its default is kept", {name, record_.text}));
    return nullptr;
}

void RecordReader::operator()(std::string_view name, bool& v) {
    if (auto* f = find(name, Kind::Bool)) v = f->boolValue;
}

void RecordReader::operator()(std::string_view name, int32_t& v) {
    if (auto* f = find(name, Kind::Int32)) v = f->intValue;
}

void RecordReader::operator()(std::string_view name, float& v) {
    if (auto* f = find(name, Kind::Float)) v = f->floatValue;
}

void RecordReader::operator()(std::string_view name, double& v) {
    if (auto* f = find(name, Kind::Double)) v = f->doubleValue;
}

void RecordReader::operator()(std::string_view name, std::string& v) {
    // A text field stored as null (never set) reads as empty text.
    if (auto* f = find(name, Kind::Text, true)) v = f->kind == Kind::Null ? std::string() : f->text;
}

void RecordReader::operator()(std::string_view name, std::optional<std::string>& v) {
    if (auto* f = find(name, Kind::Text, true))
        v = f->kind == Kind::Null ? std::nullopt : std::optional<std::string>(f->text);
}

void RecordReader::operator()(std::string_view name, DateTime& v) {
    if (auto* f = find(name, Kind::DateTime)) v = f->dateTime;
}

void RecordReader::operator()(std::string_view name, std::optional<DateTime>& v) {
    if (auto* f = find(name, Kind::DateTime, true))
        v = f->kind == Kind::Null ? std::nullopt : std::optional<DateTime>(f->dateTime);
}

std::optional<std::vector<int32_t>> RecordReader::ints(std::string_view name) const {
    const RecordValue* f = find(name, Kind::List);
    if (!f) return std::nullopt;
    if (f->text != RecordWriter::INT32_LIST) {
        Log::warning(Log::format("Field {0} of {1} is not a list of integers; its default is kept", {name, record_.text}));
        return std::nullopt;
    }
    std::vector<int32_t> out;
    out.reserve(f->items.size());
    for (const auto& item : f->items) {
        if (item.kind != Kind::Int32) {
            Log::warning(Log::format("Field {0} of {1} holds a non-integer; its default is kept", {name, record_.text}));
            return std::nullopt;
        }
        out.push_back(item.intValue);
    }
    return out;
}

void RecordReader::operator()(std::string_view name, std::vector<int32_t>& v) {
    if (auto list = ints(name)) v = std::move(*list);
}

void RecordReader::operator()(std::string_view name, std::shared_ptr<std::vector<int32_t>>& v) {
    if (auto list = ints(name)) v = std::make_shared<std::vector<int32_t>>(std::move(*list));
}

}  // namespace engine
