#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/EngineError.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/RecordValue.h"
#include "engine/platform/RecordWriter.h"

namespace Quillory {

// The game's save file "SaveFile.kvs" in the data folder: records stored as Base64 text of
// their binary form, plus plain values. Every write is on the disk when the call returns.
class KvsSaveWrapper {
public:
    static constexpr const char* FILE_NAME = "SaveFile.kvs";
    // The engine error's message when a stored value is not the record asked for.
    static constexpr const char* DESERIALIZE_ERROR = "Deserialize Error";

    // Absent when the key is missing; raises engine::EngineError when it holds something else.
    template <class T>
    static std::shared_ptr<T> getData(std::string_view key) {
        if (!hasKey(key)) return nullptr;
        return deserialize<T>(getString(key));
    }
    // Empty when the key is missing; raises engine::EngineError when it holds something else.
    template <class T>
    static std::vector<std::shared_ptr<T>> getList(std::string_view key) {
        if (!hasKey(key)) return {};
        return deserializeList<T>(getString(key));
    }
    // An absent record removes the key, so that the file never holds a value that cannot load.
    template <class T>
    static bool setData(std::string_view key, const std::shared_ptr<T>& record) {
        if (!record) return deleteKey(key);
        return setString(key, serialize(record));
    }
    template <class T>
    static bool setList(std::string_view key, const std::vector<std::shared_ptr<T>>& list) {
        return setString(key, serializeList(list));
    }

    template <class T>
    static std::string serialize(const std::shared_ptr<T>& record) {
        return encode(engine::RecordWriter::write(record.get()));
    }
    template <class T>
    static std::string serializeList(const std::vector<std::shared_ptr<T>>& list) {
        return encode(engine::RecordWriter::writeList(list));
    }
    // Invalid Base64, damaged bytes and a record of another type all raise "Deserialize Error".
    template <class T>
    static std::shared_ptr<T> deserialize(std::string_view text) {
        auto record = engine::RecordReader::read<T>(decode(text));
        if (!record) throw engine::EngineError(DESERIALIZE_ERROR);
        return record;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> deserializeList(std::string_view text) {
        auto list = engine::RecordReader::readList<T>(decode(text));
        if (!list) throw engine::EngineError(DESERIALIZE_ERROR);
        return std::move(*list);
    }

    static bool hasKey(std::string_view key);
    // The key's text in the save before the last one (the store's previous generation).
    static std::optional<std::string> getPreviousString(std::string_view key);
    // The default for a missing key or a value of another type.
    static std::string getString(std::string_view key, std::string fallback = "");
    static int32_t getInt(std::string_view key, int32_t fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static bool getBool(std::string_view key, bool fallback = false);
    // False when the write failed (logged).
    static bool setString(std::string_view key, std::string text);
    static bool setInt(std::string_view key, int32_t value);
    static bool setFloat(std::string_view key, float value);
    static bool setBool(std::string_view key, bool value);
    static bool deleteKey(std::string_view key);
    // Deletes the save file with the previous generation and the damaged copies kept beside it.
    static bool deleteAll();
    static std::string getKvsFilePath();
    // Nothing to do: every write is already on the disk.
    static void saveForce();

    // Runs `writes` and puts all of their changes into the file in one atomic write.
    static bool batch(const std::function<void()>& writes);
    // The next write first keeps the file as it is now beside it ("SaveFile.kvs.damaged").
    static void keepDamagedCopy();

private:
    static std::string encode(const std::vector<uint8_t>& bytes);
    static engine::RecordValue decode(std::string_view text);
};

}  // namespace Quillory
