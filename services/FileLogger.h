#pragma once
#include <string>

namespace Quillory {

// Text files under the data folder's "Logs".
class FileLogger {
public:
    // Creates "Logs" when missing and replaces the whole file durably; a failure is logged.
    static void writeFile(const std::string& text, const std::string& fileName);
};

}  // namespace Quillory
