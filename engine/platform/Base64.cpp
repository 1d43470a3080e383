/*
 * Converts bytes to Base64 text and back through the alphabet and its inverse table, both fixed at
 * compile time. Each direction packs a group, three bytes or four characters, into one 24-bit
 * integer and handles a short last group after the main loop. Decoding refuses bad text instead of
 * repairing it, so an accepted text is exactly what encoding its result would give.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet map to -1. That includes '=', so padding anywhere but at the end
// fails the same test as a bad character.
constexpr std::array<int8_t, 256> makeIndex() {
    std::array<int8_t, 256> index{};
    for (auto& v : index) v = -1;
    for (int i = 0; i < 64; ++i) index[uint8_t(ALPHABET[i])] = int8_t(i);
    return index;
}
constexpr auto INDEX = makeIndex();

}  // namespace

std::string Base64::encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += ALPHABET[v >> 18 & 63];
        out += ALPHABET[v >> 12 & 63];
        out += ALPHABET[v >> 6 & 63];
        out += ALPHABET[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The missing low bytes count as zero: the single byte 0xFF gives indices 63 and 48, hence
        // "/w==".
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += ALPHABET[v >> 18 & 63];
        out += ALPHABET[v >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        out += ALPHABET[v >> 18 & 63];
        out += ALPHABET[v >> 12 & 63];
        out += ALPHABET[v >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<uint8_t>();
    // The length is at least 4 here, so looking two characters back stays inside the text.
    size_t pad = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out(text.size() / 4 * 3 - pad);
    uint8_t* o = out.data();
    size_t full = text.size() - (pad ? 4 : 0);
    for (size_t i = 0; i < full; i += 4) {
        int d0 = INDEX[uint8_t(text[i])], d1 = INDEX[uint8_t(text[i + 1])];
        int d2 = INDEX[uint8_t(text[i + 2])], d3 = INDEX[uint8_t(text[i + 3])];
        // An index of -1 has its sign bit set, which survives the OR, so one test covers all four.
        if ((d0 | d1 | d2 | d3) < 0) return std::nullopt;
        uint32_t v = uint32_t(d0) << 18 | uint32_t(d1) << 12 | uint32_t(d2) << 6 | uint32_t(d3);
        *o++ = uint8_t(v >> 16);
        *o++ = uint8_t(v >> 8);
        *o++ = uint8_t(v);
    }
    if (pad) {
        size_t i = full;
        int d0 = INDEX[uint8_t(text[i])], d1 = INDEX[uint8_t(text[i + 1])];
        // With two '=' the third character is padding, whose index of -1 would fail the test
        // below, so zero takes its place.
        int d2 = pad == 1 ? INDEX[uint8_t(text[i + 2])] : 0;
        if ((d0 | d1 | d2) < 0) return std::nullopt;
        uint32_t v = uint32_t(d0) << 18 | uint32_t(d1) << 12 | uint32_t(d2) << 6;
        // Bits beyond the last byte must be zero, or the text is not the canonical form.
        if (pad == 2 ? (v & 0xFFFF) != 0 : (v & 0xFF) != 0) return std::nullopt;
        *o++ = uint8_t(v >> 16);
        if (pad == 1) *o++ = uint8_t(v >> 8);
    }
    return out;
}

}  // namespace engine
