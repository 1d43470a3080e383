#pragma once
#include <string>

namespace Quillory {

class ShareLogic {
public:
    // The localised "SHARE_MESSAGE" and a line per store address that is set.
    static std::string getShareMessage();
};

}  // namespace Quillory
