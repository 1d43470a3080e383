#include "engine/platform/Haptics.h"

namespace engine {

namespace {
std::vector<Haptics::Type>& record() {
    static std::vector<Haptics::Type> r;
    return r;
}
}  // namespace

void Haptics::play(Type type, bool, bool) {
    // Bounded, so that a long session does not grow the record without end.
    if (record().size() >= 4096) record().erase(record().begin(), record().begin() + 2048);
    record().push_back(type);
}

const std::vector<Haptics::Type>& Haptics::played() { return record(); }

void Haptics::clearRecord() { record().clear(); }

}  // namespace engine
