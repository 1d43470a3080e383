#pragma once
#include <vector>

namespace engine {

// The device's haptics. The desktop has none: every request is recorded (tests and the
// developer panel read them) and nothing is played.
class Haptics {
public:
    enum class Type { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, Vibrate };
    static bool isSupported() { return false; }
    static void play(Type type, bool fallbackToVibration = false, bool controllerRumble = false);
    static const std::vector<Type>& played();
    static void clearRecord();
};

}  // namespace engine
