/*
 * Replaces substrings in a single pass, copying the text between matches into a new string.
 */
#include "master/StringUtil.h"

namespace Quillory {

std::string StringUtil::replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches without advancing, so the loop below would never end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace Quillory
