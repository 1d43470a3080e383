/*
 * Appends typed values to one growing byte buffer that starts with the magic and the version byte.
 * The field visitors write a type byte, a name and then the value, while a record ends with a
 * marker and a list starts with its count. Nothing is patched afterwards, so the order of calls is
 * the order of the bytes.
 */
#include "engine/platform/RecordWriter.h"

#include <bit>

#include "engine/platform/ByteCodec.h"
#include "engine/platform/RecordValue.h"

namespace engine {

namespace {
using Kind = RecordValue::Kind;
constexpr uint8_t tag(Kind kind) { return uint8_t(kind); }
}  // namespace

RecordWriter::RecordWriter() : out_(MAGIC.begin(), MAGIC.end()) { out_.push_back(VERSION); }

void RecordWriter::putU32(uint32_t v) { bytes::putU32(out_, v); }

void RecordWriter::putU64(uint64_t v) { bytes::putU64(out_, v); }

void RecordWriter::putText(std::string_view text) { bytes::putText(out_, text); }

void RecordWriter::putField(uint8_t type, std::string_view name) {
    out_.push_back(type);
    putText(name);
}

void RecordWriter::putNull() { out_.push_back(tag(Kind::Null)); }

void RecordWriter::beginRecord(std::string_view typeName) {
    out_.push_back(tag(Kind::Record));
    putText(typeName);
}

// The marker stands where the next field's type byte would, so no Kind may take the value 0xFF.
void RecordWriter::endRecord() { out_.push_back(END_OF_RECORD); }

// The count goes out before the items and is not corrected later, so the caller must put exactly
// that many; writeList counts the non-null entries first for this reason.
void RecordWriter::beginList(std::string_view elementType, uint32_t count) {
    out_.push_back(tag(Kind::List));
    putText(elementType);
    putU32(count);
}

void RecordWriter::putIntsBody(const std::vector<int32_t>& v) {
    putText(INT32_LIST);
    putU32(uint32_t(v.size()));
    // Each item repeats its type byte, so {7, 9} becomes the count 2, then tag 2 with 7, then tag
    // 2 with 9.
    for (int32_t i : v) {
        out_.push_back(tag(Kind::Int32));
        putU32(uint32_t(i));
    }
}

void RecordWriter::operator()(std::string_view name, const bool& v) {
    putField(tag(Kind::Bool), name);
    out_.push_back(v ? 1 : 0);
}

void RecordWriter::operator()(std::string_view name, const int32_t& v) {
    putField(tag(Kind::Int32), name);
    putU32(uint32_t(v));
}

void RecordWriter::operator()(std::string_view name, const float& v) {
    putField(tag(Kind::Float), name);
    // The bit pattern is stored rather than a converted number, so 1.0f goes out as 0x3F800000.
    putU32(std::bit_cast<uint32_t>(v));
}

void RecordWriter::operator()(std::string_view name, const double& v) {
    putField(tag(Kind::Double), name);
    putU64(std::bit_cast<uint64_t>(v));
}

void RecordWriter::operator()(std::string_view name, const std::string& v) {
    putField(tag(Kind::Text), name);
    putText(v);
}

void RecordWriter::operator()(std::string_view name, const std::optional<std::string>& v) {
    // A present value is written exactly like a plain string, while an absent one keeps its name
    // under the Null type with no value bytes after it.
    if (v) return (*this)(name, *v);
    putField(tag(Kind::Null), name);
}

void RecordWriter::operator()(std::string_view name, const DateTime& v) {
    putField(tag(Kind::DateTime), name);
    putU64(uint64_t(v.microseconds()));
}

void RecordWriter::operator()(std::string_view name, const std::optional<DateTime>& v) {
    if (v) return (*this)(name, *v);
    putField(tag(Kind::Null), name);
}

void RecordWriter::operator()(std::string_view name, const std::vector<int32_t>& v) {
    putField(tag(Kind::List), name);
    putIntsBody(v);
}

void RecordWriter::operator()(std::string_view name, const std::shared_ptr<std::vector<int32_t>>& v) {
    if (v) return (*this)(name, *v);
    putField(tag(Kind::Null), name);
}

}  // namespace engine
