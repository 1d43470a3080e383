#pragma once
#include <cstddef>
#include <string>

namespace Quillory {

// The persistent diagnostic log: the last MAX_COUNT lines, written at once.
class DebugDataLogic {
public:
    static constexpr size_t MAX_COUNT = 50;
    // Appends the line with the time now, drops the oldest beyond MAX_COUNT, saves the list.
    static void addMessage(const std::string& message);
};

}  // namespace Quillory
