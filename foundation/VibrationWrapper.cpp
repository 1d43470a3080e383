/*
 * Turns presses and impact strengths into haptic types and plays them through the engine; presses
 * and impacts go through _playHaptic(), while vibrate() calls the engine directly.
 */
#include "foundation/VibrationWrapper.h"

using engine::Haptics;

void VibrationWrapper::action() { _playHaptic(Haptics::Type::MediumImpact); }

void VibrationWrapper::button() { _playHaptic(Haptics::Type::MediumImpact); }

void VibrationWrapper::impact(int level) {
    if (level == 2) _playHaptic(Haptics::Type::MediumImpact);
    else if (level == 3) _playHaptic(Haptics::Type::HeavyImpact);
    else _playHaptic(Haptics::Type::LightImpact);
}

// For example 0.8 gives level 3, 0.79 gives 2 and 0.49 gives 1.
void VibrationWrapper::impact(float per) {
    if (per >= 0.8f) impact(3);
    else if (per >= 0.5f) impact(2);
    else impact(1);
}

void VibrationWrapper::vibrate() { Haptics::play(Haptics::Type::Vibrate); }

bool VibrationWrapper::canVibration() {
    Haptics::isSupported();
    return true;
}

bool VibrationWrapper::isAndroid() { return false; }

void VibrationWrapper::_playHaptic(Haptics::Type type) {
    canVibration();
    Haptics::play(type, false, false);
}
