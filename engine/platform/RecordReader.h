#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/RecordValue.h"

namespace engine {

// Reads what RecordWriter wrote. parse() checks the bytes once; read() and readList() then
// decode records straight from them by field name: a missing field keeps the record's default,
// an unknown one is skipped, one of another type keeps the default (with a warning), and of
// fields stored twice the first counts.
class RecordReader {
public:
    // Absent (with the reason in `error`) for bytes that are not one complete, well-formed value.
    static std::optional<RecordValue> parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static std::optional<RecordValue> parse(std::vector<uint8_t>&& bytes, std::string* error = nullptr);

    // Null when the value is not a record of type R.
    template <class R>
    static std::shared_ptr<R> read(const RecordValue& value) {
        if (!value.isRecordOf(R::TYPE_NAME)) return nullptr;
        return readAt<R>(value.span(), value.start);
    }
    // Absent when the value is not a list of R records; null entries are left out.
    template <class R>
    static std::optional<std::vector<std::shared_ptr<R>>> readList(const RecordValue& value) {
        if (!value.isListOf(R::TYPE_NAME)) return std::nullopt;
        std::vector<std::shared_ptr<R>> out;
        Items items(value.span(), value.start);
        size_t at = 0;
        RecordValue::Kind kind{};
        while (items.next(at, kind)) {
            if (kind == RecordValue::Kind::Null) continue;
            if (kind != RecordValue::Kind::Record) return std::nullopt;
            auto record = readAt<R>(value.span(), at);
            if (!record) return std::nullopt;
            out.push_back(std::move(record));
        }
        return out;
    }

    // Nesting deeper than this is refused, so hostile bytes cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 16;

    // The field visitor that R::fields calls: each call takes the stored field in hand when
    // the names match.
    void operator()(std::string_view name, bool& v);
    void operator()(std::string_view name, int32_t& v);
    void operator()(std::string_view name, float& v);
    void operator()(std::string_view name, double& v);
    void operator()(std::string_view name, std::string& v);
    void operator()(std::string_view name, std::optional<std::string>& v);
    void operator()(std::string_view name, DateTime& v);
    void operator()(std::string_view name, std::optional<DateTime>& v);
    void operator()(std::string_view name, std::vector<int32_t>& v);
    void operator()(std::string_view name, std::shared_ptr<std::vector<int32_t>>& v);

private:
    // One stored field of a checked record: its name, its kind and where its value starts.
    struct Field {
        std::string_view name;
        RecordValue::Kind kind{};
        size_t at = 0;
    };
    // Walks the items of a checked list.
    class Items {
    public:
        Items(std::span<const uint8_t> bytes, size_t listStart);
        // The next item's kind and the offset of its type byte; false after the last.
        bool next(size_t& at, RecordValue::Kind& kind);

    private:
        std::span<const uint8_t> bytes_;
        size_t pos_ = 0;
        uint32_t left_ = 0;
    };
    // Walks the fields of a checked record.
    class Fields {
    public:
        Fields(std::span<const uint8_t> bytes, size_t recordStart);
        std::string_view typeName() const { return typeName_; }
        bool next(Field& field);

    private:
        std::span<const uint8_t> bytes_;
        size_t pos_ = 0;
        std::string_view typeName_;
    };

    template <class R>
    static std::shared_ptr<R> readAt(std::span<const uint8_t> bytes, size_t at) {
        Fields fields(bytes, at);
        if (fields.typeName() != R::TYPE_NAME) return nullptr;
        auto record = std::make_shared<R>();
        RecordReader reader(bytes, fields.typeName());
        while (fields.next(reader.field_)) R::fields(*record, reader);
        return record;
    }

    RecordReader(std::span<const uint8_t> bytes, std::string_view typeName) : bytes_(bytes), typeName_(typeName) {}
    // True when the field in hand is `name`, seen for the first time, and of the kind asked for
    // (or null where that is allowed); warns when only the kind differs.
    bool take(std::string_view name, RecordValue::Kind kind, bool nullAllowed = false);
    std::optional<std::vector<int32_t>> ints() const;
    uint32_t u32At(size_t at) const;
    uint64_t u64At(size_t at) const;
    std::string_view textAt(size_t at) const;

    std::span<const uint8_t> bytes_;
    std::string_view typeName_;
    Field field_;
    std::vector<std::string_view> taken_;
};

}  // namespace engine
