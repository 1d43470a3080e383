#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Reads a stored value the way the game does (Base64 text, record bytes, every record type
// and list of the save file), for the fuzz target and its seed writer.
namespace RecordReading {
// Base64 text to record bytes to every record type; traps when a decoded value breaks an invariant.
void readStoredText(std::string_view text);
void readRecordBytes(std::span<const uint8_t> bytes);
}  // namespace RecordReading
