#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillory {

// Number reading and writing that never depend on the process locale: "." as the decimal
// separator, no digit grouping. normalize() also switches the process's numeric locale to the
// classic one, for any code that formats through the C or C++ library.
class CultureNormalizer {
public:
    static void normalize();
    // The numeric locale in force before the first normalize(); empty until then.
    static const std::string& originCached();

    // Optional sign, digits, surrounding blanks allowed; absent on anything else or overflow.
    static std::optional<int32_t> parseInt(std::string_view text);
    static std::optional<double> parseDouble(std::string_view text);
    static std::optional<float> parseFloat(std::string_view text);

    static std::string toString(int64_t value);
    // Shortest text that reads back as the same value ("0.1", "2", "100000"); plain decimals
    // from 1 up to 1e21, exponent form only beyond ("1e+21") and for tiny fractions.
    static std::string toString(double value);
    static std::string toString(float value);
    // Zero-padded to at least `digits` digits, as the pattern "000" writes 7 as "007".
    static std::string toPadded(int64_t value, int digits);
};

}  // namespace Quillory
