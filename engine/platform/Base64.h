#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet (RFC 4648 section 4), "=" padding and no line breaks.
class Base64 {
public:
    static std::string encode(std::span<const uint8_t> bytes);
    // Absent for anything but canonical Base64: a length that is not a multiple of 4, a
    // character outside the alphabet, misplaced padding or stray bits in the last group.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace engine
