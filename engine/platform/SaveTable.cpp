#include "engine/platform/SaveTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/platform/ByteCodec.h"

namespace engine {

namespace {

// File layout, little-endian: "QKVS", version byte, entry count (u32), entries of
// type byte, key (u32 length + bytes) and value, then a CRC-32 of everything before it.
constexpr std::array<uint8_t, 4> MAGIC{'Q', 'K', 'V', 'S'};
constexpr uint8_t VERSION = 1;
constexpr size_t HEADER_BYTES = 9;  // magic, version, count
enum Tag : uint8_t { TEXT = 1, INT = 2, FLOAT = 3, BOOL = 4 };

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto CRC_TABLE = makeCrcTable();

uint32_t readU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void putEntry(std::vector<uint8_t>& out, std::string_view key, const SaveTable::Value& value) {
    if (auto* text = std::get_if<std::string>(&value)) {
        out.push_back(TEXT);
        bytes::putText(out, key);
        bytes::putText(out, *text);
    } else if (auto* i = std::get_if<int32_t>(&value)) {
        out.push_back(INT);
        bytes::putText(out, key);
        bytes::putU32(out, uint32_t(*i));
    } else if (auto* f = std::get_if<float>(&value)) {
        out.push_back(FLOAT);
        bytes::putText(out, key);
        bytes::putU32(out, std::bit_cast<uint32_t>(*f));
    } else {
        out.push_back(BOOL);
        bytes::putText(out, key);
        out.push_back(std::get<bool>(value) ? 1 : 0);
    }
}

}  // namespace

uint32_t SaveTable::checksum(std::span<const uint8_t> bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = CRC_TABLE[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<SaveTable> SaveTable::parse(std::vector<uint8_t> file, std::string* error) {
    auto bad = [&](const char* why) -> std::optional<SaveTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (file.size() < HEADER_BYTES + 4) return bad("too short");
    if (!std::equal(MAGIC.begin(), MAGIC.end(), file.begin())) return bad("not a save store file");
    if (file[4] != VERSION) return bad("unknown version");
    if (checksum(std::span(file).first(file.size() - 4)) != readU32(file.data() + file.size() - 4))
        return bad("checksum mismatch (damaged or truncated)");
    SaveTable table;
    table.file_ = std::make_shared<const std::vector<uint8_t>>(std::move(file));
    if (!table.reindex(error)) return std::nullopt;
    return table;
}

bool SaveTable::reindex(std::string* error) {
    auto bad = [&](const char* why) {
        if (error) *error = why;
        index_.clear();
        return false;
    };
    const std::vector<uint8_t>& file = *file_;
    std::span<const uint8_t> body = std::span(file).first(file.size() - 4);
    bytes::Reader in(body, 5);
    uint32_t count = 0;
    if (!in.u32(count)) return bad("truncated");
    // The smallest entry (a boolean under an empty key) takes six bytes.
    if (count > in.remaining() / 6) return bad("more entries than the data holds");
    index_.clear();
    index_.reserve(count);
    bool sorted = true;
    std::string_view last;
    for (uint32_t n = 0; n < count; ++n) {
        const uint32_t offset = uint32_t(in.position());
        uint8_t tag = 0, flag = 0;
        uint32_t length = 0;
        if (!in.u8(tag) || !in.u32(length) || !in.skip(length)) return bad("truncated entry");
        std::string_view key(reinterpret_cast<const char*>(file.data() + offset + 5), length);
        switch (tag) {
            case TEXT:
                if (!in.u32(length) || !in.skip(length)) return bad("truncated text");
                break;
            case INT:
                if (!in.skip(4)) return bad("truncated integer");
                break;
            case FLOAT:
                if (!in.skip(4)) return bad("truncated float");
                break;
            case BOOL:
                if (!in.u8(flag) || flag > 1) return bad("bad boolean");
                break;
            default: return bad("unknown value type");
        }
        if (n > 0 && key <= last) {
            if (key == last) return bad("duplicate key");
            sorted = false;
        }
        last = key;
        index_.push_back(offset);
    }
    if (in.remaining() != 0) return bad("trailing bytes");
    // Files this store writes come in key order; any other order is sorted once here.
    if (!sorted) {
        std::sort(index_.begin(), index_.end(), [&](uint32_t a, uint32_t b) { return keyAt(a) < keyAt(b); });
        for (size_t i = 1; i < index_.size(); ++i)
            if (keyAt(index_[i - 1]) == keyAt(index_[i])) return bad("duplicate key");
    }
    return true;
}

std::string_view SaveTable::keyAt(uint32_t offset) const {
    const uint8_t* at = file_->data() + offset;
    return {reinterpret_cast<const char*>(at + 5), readU32(at + 1)};
}

SaveTable::Value SaveTable::valueAt(uint32_t offset) const {
    const uint8_t* at = file_->data() + offset;
    const uint8_t* value = at + 5 + readU32(at + 1);
    switch (at[0]) {
        case TEXT: return std::string(reinterpret_cast<const char*>(value + 4), readU32(value));
        case INT: return int32_t(readU32(value));
        case FLOAT: return std::bit_cast<float>(readU32(value));
        default: return value[0] == 1;
    }
}

std::vector<uint32_t>::const_iterator SaveTable::find(std::string_view key) const {
    if (changes_.cleared) return index_.end();
    auto it = std::lower_bound(index_.begin(), index_.end(), key, [&](uint32_t offset, std::string_view k) { return keyAt(offset) < k; });
    return it != index_.end() && keyAt(*it) == key ? it : index_.end();
}

bool SaveTable::has(std::string_view key) const {
    if (auto it = changes_.over.find(key); it != changes_.over.end()) return it->second.has_value();
    return find(key) != index_.end();
}

std::optional<SaveTable::Value> SaveTable::get(std::string_view key) const {
    if (auto it = changes_.over.find(key); it != changes_.over.end()) return it->second;
    auto at = find(key);
    if (at == index_.end()) return std::nullopt;
    return valueAt(*at);
}

size_t SaveTable::size() const {
    size_t n = 0;
    each([&](std::string_view, const Value&) { ++n; });
    return n;
}

std::vector<std::string> SaveTable::keys() const {
    std::vector<std::string> out;
    each([&](std::string_view key, const Value&) { out.emplace_back(key); });
    return out;
}

void SaveTable::set(std::string_view key, Value value) {
    auto it = changes_.over.find(key);
    if (it == changes_.over.end())
        changes_.over.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void SaveTable::erase(std::string_view key) {
    if (changes_.cleared || find(key) == index_.end()) {
        if (auto it = changes_.over.find(key); it != changes_.over.end()) changes_.over.erase(it);
        return;
    }
    auto it = changes_.over.find(key);
    if (it == changes_.over.end())
        changes_.over.emplace(std::string(key), std::nullopt);
    else
        it->second.reset();
}

void SaveTable::clear() {
    changes_.over.clear();
    changes_.cleared = true;
}

std::vector<uint8_t> SaveTable::encode() const {
    std::vector<uint8_t> out(MAGIC.begin(), MAGIC.end());
    out.push_back(VERSION);
    bytes::putU32(out, 0);
    // About the base's size: one allocation for the common case of a few changes.
    if (file_) out.reserve(file_->size() + 64);
    uint32_t count = 0;
    each([&](std::string_view key, const Value& value) {
        putEntry(out, key, value);
        ++count;
    });
    for (int i = 0; i < 4; ++i) out[5 + size_t(i)] = uint8_t(count >> (8 * i));
    bytes::putU32(out, checksum(out));
    return out;
}

void SaveTable::rebase(std::vector<uint8_t> file) {
    index_.clear();
    index_.shrink_to_fit();
    file_.reset();
    file_ = std::make_shared<const std::vector<uint8_t>>(std::move(file));
    changes_ = {};
    reindex(nullptr);
}

}  // namespace engine
