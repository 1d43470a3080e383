#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian integers and length-prefixed texts: the one byte layout of the save file and
// of the records inside it.
namespace engine::bytes {

inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline void putU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline void putText(std::vector<uint8_t>& out, std::string_view text) {
    putU32(out, uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Reads from a byte span; every read checks that the bytes are there, so damaged input
// fails a read instead of running past the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes, size_t start = 0) : bytes_(bytes), pos_(start) {}
    size_t remaining() const { return bytes_.size() - pos_; }
    size_t position() const { return pos_; }
    bool skip(size_t n) {
        if (remaining() < n) return false;
        pos_ += n;
        return true;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }
    bool u8(uint8_t& v) {
        if (remaining() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool u32(uint32_t& v) {
        if (remaining() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(bytes_[pos_++]) << (8 * i);
        return true;
    }
    bool u64(uint64_t& v) {
        if (remaining() < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(bytes_[pos_++]) << (8 * i);
        return true;
    }
    bool text(std::string& v) {
        uint32_t n = 0;
        if (!u32(n) || remaining() < n) return false;
        v.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_;
};

}  // namespace engine::bytes
