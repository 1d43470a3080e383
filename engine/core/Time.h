#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Game time advances by each frame's delta; headless runs step exactly
// 1 / targetFrameRate per frame, so "3 seconds" at 30 fps is 90 frames.
class Time {
public:
    static float deltaTime() { return delta_; }
    static double time() { return time_; }
    static uint64_t frameCount() { return frame_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool vSync() { return vsync_; }
    static void setVSync(bool on) { vsync_ = on; }
    // Seconds since the process started, real time (not game time).
    static double realtimeSinceStartup();

    // The frame loop advances the clock; tests may reset it.
    static void advance(double delta);
    static void reset();
    // The step a fixed-step (headless) frame takes: 1 / target frame rate (60 when unset).
    static double fixedStep();

private:
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline uint64_t frame_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool vsync_ = true;
};

}  // namespace engine
