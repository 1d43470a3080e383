#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

// Binary serialisation of records. A record type R names itself and its fields in order:
//   static constexpr std::string_view TYPE_NAME = "ArtData";
//   template <class Self, class Fields> static void fields(Self& self, Fields& f) { f("art_id", self.art_id); ... }
// The bytes keep the type name and every field by name with its type, so that a reader can
// skip fields it does not know and default the ones that are missing (see RecordReader).
class RecordWriter {
public:
    static constexpr std::array<uint8_t, 4> MAGIC{'Q', 'R', 'E', 'C'};
    static constexpr uint8_t VERSION = 1;
    static constexpr uint8_t END_OF_RECORD = 0xFF;
    // The element type written for lists of 32-bit integers.
    static constexpr std::string_view INT32_LIST = "Int32";

    template <class R>
    static std::vector<uint8_t> write(const R* record) {
        RecordWriter w;
        w.putRecord(record);
        return std::move(w.out_);
    }
    template <class R>
    static std::vector<uint8_t> writeList(const std::vector<std::shared_ptr<R>>& list) {
        RecordWriter w;
        uint32_t count = 0;
        for (const auto& r : list) count += r != nullptr;
        w.beginList(R::TYPE_NAME, count);
        for (const auto& r : list)
            if (r) w.putRecord(r.get());
        return std::move(w.out_);
    }

    // The field visitor that R::fields calls.
    void operator()(std::string_view name, const bool& v);
    void operator()(std::string_view name, const int32_t& v);
    void operator()(std::string_view name, const float& v);
    void operator()(std::string_view name, const double& v);
    void operator()(std::string_view name, const std::string& v);
    void operator()(std::string_view name, const std::optional<std::string>& v);
    void operator()(std::string_view name, const DateTime& v);
    void operator()(std::string_view name, const std::optional<DateTime>& v);
    void operator()(std::string_view name, const std::vector<int32_t>& v);
    void operator()(std::string_view name, const std::shared_ptr<std::vector<int32_t>>& v);

private:
    RecordWriter();
    template <class R>
    void putRecord(const R* record) {
        if (!record) return putNull();
        beginRecord(R::TYPE_NAME);
        R::fields(*record, *this);
        endRecord();
    }
    void putNull();
    void beginRecord(std::string_view typeName);
    void endRecord();
    void beginList(std::string_view elementType, uint32_t count);
    // A field is its value's type byte, its name, then the value itself.
    void putField(uint8_t type, std::string_view name);
    void putText(std::string_view text);
    void putU32(uint32_t v);
    void putU64(uint64_t v);
    void putIntsBody(const std::vector<int32_t>& v);

    std::vector<uint8_t> out_;
};

}  // namespace engine
