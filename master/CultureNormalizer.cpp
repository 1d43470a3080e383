/*
 * Converts numbers with std::from_chars and std::to_chars, which ignore the locale, behind small
 * typed wrappers. Reading trims the text and accepts it only if the number fills it completely.
 * normalize() stands apart: it changes process-wide state and remembers the earlier locale name.
 */
#include "master/CultureNormalizer.h"

#include <charconv>
#include <clocale>
#include <locale>

namespace Quillory {

namespace {

std::string& origin() {
    static std::string name;
    return name;
}

// Returns a view into the caller's text, valid only as long as that text.
std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with leftovers: "12abc" is absent, and so is "3.5" read as an
    // integer.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::string format(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The shortest form turns 100000 into "1e+05"; coins and counts read as plain decimals, so
// from 1 up to 1e21 the shortest plain form is taken (as invariant-culture printing does).
template <class T>
std::string formatReal(T value) {
    T magnitude = value < 0 ? -value : value;
    // Written as a negation so that NaN, for which every comparison is false, also goes to the
    // general form, along with zero and fractions below 1.
    if (!(magnitude >= T(1) && magnitude < T(1e21))) return format(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : format(value);
}

}  // namespace

void CultureNormalizer::normalize() {
    // Later calls would see "C" as the current locale, so only the first one records it.
    if (origin().empty()) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        // Copied at once, because the next setlocale call may overwrite the text behind the
        // pointer.
        origin() = current ? current : "C";
    }
    std::setlocale(LC_NUMERIC, "C");
    // Only the numeric facet changes; character classes and the rest stay as they were.
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

const std::string& CultureNormalizer::originCached() { return origin(); }

std::optional<int32_t> CultureNormalizer::parseInt(std::string_view text) { return parseNumber<int32_t>(text); }

std::optional<double> CultureNormalizer::parseDouble(std::string_view text) { return parseNumber<double>(text); }

std::optional<float> CultureNormalizer::parseFloat(std::string_view text) { return parseNumber<float>(text); }

std::string CultureNormalizer::toString(int64_t value) { return format(value); }

std::string CultureNormalizer::toString(double value) { return formatReal(value); }

std::string CultureNormalizer::toString(float value) { return formatReal(value); }

std::string CultureNormalizer::toPadded(int64_t value, int digits) {
    // Negating as unsigned also works for the smallest int64_t, whose positive value does not fit.
    // The minus is not counted as a digit: -7 with 3 digits gives "-007".
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string text = format(magnitude);
    if (int(text.size()) < digits) text.insert(0, size_t(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace Quillory
