#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text made safe to stand in a web address.
class UrlText {
public:
    // Every byte but the unreserved ones (letters, digits, "-._~") and those in `alsoKept`
    // written as %XX, so that a value can never add parts to the address it goes into.
    static std::string percentEncoded(std::string_view text, std::string_view alsoKept = {});
};

}  // namespace engine
