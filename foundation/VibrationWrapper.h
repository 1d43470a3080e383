/*
 * Declares stateless static haptic helpers; the argument type picks the impact scale, so impact(1)
 * is light and impact(1.f) heavy.
 */
#pragma once
#include "engine/platform/Haptics.h"

class VibrationWrapper {
public:
    static void action();
    static void button();
    static void impact(int level);
    static void impact(float per);
    static void vibrate();
    static bool canVibration();
    static bool isAndroid();

private:
    static void _playHaptic(engine::Haptics::Type type);
};
