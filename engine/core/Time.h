#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Game time advances by each frame's delta; headless runs step exactly
// 1 / targetFrameRate per frame, so "3 seconds" at 30 fps is 90 frames.
class Time {
public:
    // Game seconds of the current frame (0 before the first).
    static float deltaTime() { return delta_; }
    // Game seconds since the clock started or was reset: the sum of the frames' deltas.
    static double time() { return time_; }
    static uint64_t frameCount() { return frame_; }
    static int targetFrameRate() { return targetFrameRate_; }
    // Frames per second the loop paces itself to; 0 or less means 60.
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool vSync() { return vsync_; }
    // Applied to the window's renderer at the next frame.
    static void setVSync(bool on) { vsync_ = on; }
    // Seconds since the process started, real time (not game time).
    static double realtimeSinceStartup();

    // Something that counts time by itself (a countdown in an update, a tween, a stream) asks
    // the loop to step again within `seconds`, even when the screen is still and no input
    // comes. The requests of a frame hold until the next frame begins.
    static void wakeWithin(double seconds) {
        if (seconds < wakeWithin_) wakeWithin_ = seconds < 0 ? 0 : seconds;
    }
    // The soonest request of this frame; a large number when none was made.
    static double wakeRequested() { return wakeWithin_; }

    // The frame loop advances the clock by one frame of `delta` seconds.
    static void advance(double delta);
    // Back to time 0, frame 0, 60 fps and vsync on (tests; a new harness).
    static void reset();
    // The step a fixed-step (headless) frame takes: 1 / target frame rate (60 when unset).
    static double fixedStep();

private:
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline uint64_t frame_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool vsync_ = true;
    static inline double wakeWithin_ = 1e9;
};

}  // namespace engine
