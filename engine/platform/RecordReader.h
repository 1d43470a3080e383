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

// Reads what RecordWriter wrote. parse() checks the bytes and builds a value tree; read()
// and readList() fill records from it by field name: a missing field keeps the record's
// default, an unknown one is skipped, one of another type keeps the default (with a warning).
class RecordReader {
public:
    // Absent (with the reason in `error`) for bytes that are not one complete, well-formed value.
    static std::optional<RecordValue> parse(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Null when the value is not a record of type R.
    template <class R>
    static std::shared_ptr<R> read(const RecordValue& value) {
        if (!value.isRecordOf(R::TYPE_NAME)) return nullptr;
        auto record = std::make_shared<R>();
        RecordReader fields(value);
        R::fields(*record, fields);
        return record;
    }
    // Absent when the value is not a list of R records; null entries are left out.
    template <class R>
    static std::optional<std::vector<std::shared_ptr<R>>> readList(const RecordValue& value) {
        if (!value.isListOf(R::TYPE_NAME)) return std::nullopt;
        std::vector<std::shared_ptr<R>> out;
        out.reserve(value.items.size());
        for (const auto& item : value.items) {
            if (item.kind == RecordValue::Kind::Null) continue;
            auto record = read<R>(item);
            if (!record) return std::nullopt;
            out.push_back(std::move(record));
        }
        return out;
    }

    // Nesting deeper than this is refused, so hostile bytes cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 16;

    // The field visitor that R::fields calls.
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
    explicit RecordReader(const RecordValue& record) : record_(record) {}
    // The field if it has the expected kind; null (with a warning for another kind) otherwise.
    const RecordValue* find(std::string_view name, RecordValue::Kind kind, bool nullAllowed = false) const;
    std::optional<std::vector<int32_t>> ints(std::string_view name) const;
    const RecordValue& record_;
};

}  // namespace engine
