#pragma once
#include <string>

namespace Quillory {

// Hands a text, a link and a picture to the share sheet: on the desktop, the mail composer
// with the text (and link) as the body and the picture attached. A picture path that names no
// file opens nothing: the capture behind it failed.
class ShareWrapper {
public:
    static void share(const std::string& message, const std::string& imagePath, const std::string& url);
    static void share(const std::string& message, const std::string& imagepath);
    static void share(const std::string& message);
    static std::string makeMessage(const std::string& message) { return message; }
};

}  // namespace Quillory
