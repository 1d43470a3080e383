#pragma once
#include <string>
#include <string_view>

namespace Quillory {

class StringUtil {
public:
    // Every occurrence of `from` replaced by `to`, scanning left to right; the replacement
    // itself is never scanned again.
    static std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
};

}  // namespace Quillory
