#include "data/UnitLogic.h"

#include <cmath>

#include "master/CultureNormalizer.h"

namespace Quillory {

namespace {

// Byte offsets of each code point's start in UTF-8 text; a stray byte counts as one character.
std::vector<size_t> codePointStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if ((uint8_t(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

const std::vector<std::string>& UnitLogic::getUnits() {
    static const std::vector<std::string> units{"", "k", "m", "b", "t", "q", "Q", "s", "S"};
    return units;
}

std::string UnitLogic::toUnit(double num) {
    const auto& units = getUnits();
    double value = num;
    size_t letter = 0;
    while (letter + 1 < units.size() && value / 1000 >= 1) {
        value /= 1000;
        ++letter;
    }
    // Two decimals, halves to even: scale, round in the default (to-nearest-even) mode, scale back.
    double scaled = value * 100;
    if (std::isfinite(scaled)) value = std::nearbyint(scaled) / 100;
    value += 0.0;  // no "-0"
    return CultureNormalizer::toString(value) + units[letter];
}

std::string UnitLogic::substring(const std::string& s, int length) {
    std::vector<size_t> starts = codePointStarts(s);
    if (length < 0) length = 0;
    if (size_t(length) >= starts.size()) return s;
    std::string cut = s.substr(0, starts[size_t(length)]);
    size_t space = cut.rfind(' ');
    if (space != std::string::npos && space > 0) cut.resize(space);
    return cut + "...";
}

}  // namespace Quillory
