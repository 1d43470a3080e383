#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One checked value of the record format (see RecordWriter). It keeps the value's bytes rather
// than a tree of decoded values: RecordReader decodes records and lists straight into the typed
// records, so reading takes memory in proportion to the records, never to what a list claims.
class RecordValue {
public:
    // The values double as the type bytes of the binary format.
    enum class Kind : uint8_t { Null = 0, Bool = 1, Int32 = 2, Float = 3, Double = 4, Text = 5, DateTime = 6, Record = 7, List = 8 };

    Kind kind = Kind::Null;
    // The type name of a Record; the element type of a List.
    std::string text;

    bool isRecordOf(std::string_view typeName) const { return kind == Kind::Record && text == typeName; }
    bool isListOf(std::string_view elementType) const { return kind == Kind::List && text == elementType; }

    // The checked bytes and the offset of the value's type byte in them.
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    size_t start = 0;
    std::span<const uint8_t> span() const { return bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>(); }
};

}  // namespace engine
