// libFuzzer target for the save-file reader and the record decoder. Built and run by run.sh
// with clang, outside the normal build.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "RecordReading.h"
#include "engine/platform/SaveFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (auto values = engine::SaveFileStore::decode(bytes)) {
        // A file that reads must write back into one that reads.
        if (!engine::SaveFileStore::decode(engine::SaveFileStore::encode(*values))) __builtin_trap();
        for (const auto& [key, value] : *values)
            if (auto* text = std::get_if<std::string>(&value)) RecordReading::readStoredText(*text);
    }
    RecordReading::readStoredText(std::string_view(reinterpret_cast<const char*>(data), size));
    RecordReading::readRecordBytes(bytes);
    return 0;
}
