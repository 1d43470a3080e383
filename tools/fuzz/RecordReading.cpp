/*
 * Decodes stored values and tries them as each record type of the save, trapping when something
 * that was read does not survive being written and read again. Text passes through readStoredText
 * to bytes, then readRecordBytes parses these once and hands the value to readAs for each type.
 * Input that does not decode or parse is dropped quietly, since only a broken round trip counts as
 * a failure.
 */
#include "RecordReading.h"

#include <string>

#include "data/ArtData.h"
#include "data/ArtTicketData.h"
#include "data/BonusConcentrationData.h"
#include "data/DebugData.h"
#include "data/PlayerBonusTicketData.h"
#include "data/PlayerCoinData.h"
#include "data/PlayerConfigData.h"
#include "data/PlayerData.h"
#include "data/PlayerStatsData.h"
#include "data/PlayerTicketData.h"
#include "data/PlayerTutorialData.h"
#include "data/QueueData.h"
#include "data/SoundData.h"
#include "data/WorldData.h"
#include "engine/platform/Base64.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/RecordWriter.h"

namespace {

// Tries the value both as one R and as a list of R. A value that does not fit gives an empty
// result and is skipped.
template <class R>
void readAs(const engine::RecordValue& value) {
    if (auto record = engine::RecordReader::read<R>(value)) {
        // What was read must write and read back.
        auto again = engine::RecordReader::parse(engine::RecordWriter::write(record.get()));
        // Parsing again is not enough: the rewritten bytes must also still be readable as the same
        // type.
        if (!again || !engine::RecordReader::read<R>(*again)) __builtin_trap();
    }
    if (auto list = engine::RecordReader::readList<R>(value)) {
        auto again = engine::RecordReader::parse(engine::RecordWriter::writeList(*list));
        if (!again || !engine::RecordReader::readList<R>(*again)) __builtin_trap();
    }
}

}  // namespace

namespace RecordReading {

void readRecordBytes(std::span<const uint8_t> bytes) {
    auto value = engine::RecordReader::parse(bytes);
    if (!value) return;
    using namespace Quillory;
    // The value is tried as each type in turn, whichever it was written as, so mismatched fields
    // are exercised too.
    readAs<PlayerData>(*value);
    readAs<PlayerConfigData>(*value);
    readAs<PlayerTutorialData>(*value);
    readAs<PlayerStatsData>(*value);
    readAs<PlayerTicketData>(*value);
    readAs<PlayerCoinData>(*value);
    readAs<PlayerBonusTicketData>(*value);
    readAs<WorldData>(*value);
    readAs<ArtData>(*value);
    readAs<ArtTicketData>(*value);
    readAs<SoundData>(*value);
    readAs<BonusConcentrationData>(*value);
    readAs<QueueData>(*value);
    readAs<DebugData>(*value);
}

void readStoredText(std::string_view text) {
    auto bytes = engine::Base64::decode(text);
    if (!bytes) return;
    // Only the canonical form decodes, so it must encode back to the very same text.
    if (engine::Base64::encode(*bytes) != text) __builtin_trap();
    readRecordBytes(*bytes);
}

}  // namespace RecordReading
