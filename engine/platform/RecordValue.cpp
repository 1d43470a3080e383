/*
 * Finds a field by name in a linear scan; the first match wins.
 */
#include "engine/platform/RecordValue.h"

namespace engine {

const RecordValue* RecordValue::field(std::string_view name) const {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name) return &value;
    return nullptr;
}

}  // namespace engine
