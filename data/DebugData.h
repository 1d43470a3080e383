/*
 * Pairs a message with its time and lists both for the save code, which walks them through fields.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Quillory {

// One diagnostic line (in "DebugDataList").
class DebugData {
public:
    // Self can be deduced as const, so one list fits both loading and saving.
    static constexpr std::string_view TYPE_NAME = "DebugData";
    std::string message;
    engine::DateTime createdAt;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("message", self.message);
        f("createdAt", self.createdAt);
    }
};

}  // namespace Quillory
