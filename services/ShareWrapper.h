#pragma once
#include <string>

namespace Quillory {

// Hands a text, a link and a picture to the share sheet: on the desktop, the mail composer
// with the text (and link) as the body and the picture attached. A picture path that names no
// file opens nothing: the capture behind it failed.
class ShareWrapper {
public:
    // False when nothing could be opened.
    static bool share(const std::string& message, const std::string& imagePath, const std::string& url);
    static bool share(const std::string& message, const std::string& imagepath);
    static bool share(const std::string& message);
    static std::string makeMessage(const std::string& message) { return message; }
};

}  // namespace Quillory
