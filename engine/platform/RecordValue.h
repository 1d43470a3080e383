#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

// One decoded value of the record format (see RecordWriter): a scalar, a record with its type
// name and named fields, or a list with its element type.
class RecordValue {
public:
    // The values double as the type bytes of the binary format.
    enum class Kind : uint8_t { Null = 0, Bool = 1, Int32 = 2, Float = 3, Double = 4, Text = 5, DateTime = 6, Record = 7, List = 8 };

    Kind kind = Kind::Null;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    std::string text;               // Text; the type name of a Record; the element type of a List
    engine::DateTime dateTime;
    struct Field;
    std::vector<Field> fields;                                // Record, in stored order
    std::vector<RecordValue> items;                           // List

    bool isRecordOf(std::string_view typeName) const { return kind == Kind::Record && text == typeName; }
    bool isListOf(std::string_view elementType) const { return kind == Kind::List && text == elementType; }
    // The first field of that name, or null.
    const RecordValue* field(std::string_view name) const;
};

struct RecordValue::Field {
    std::string name;
    RecordValue value;
};

}  // namespace engine
