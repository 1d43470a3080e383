#pragma once
#include "engine/core/Math.h"

namespace engine {

// The drawing surface in pixels (the window's size in pixels, or the offscreen target) and
// its safe area. On the desktop the safe area is the whole window; tests may set another.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
    static void setSize(int width, int height) { width_ = width; height_ = height; }
    static void setSafeArea(Rect area) { safeArea_ = area; hasSafeArea_ = true; }
    static void clearSafeArea() { hasSafeArea_ = false; }

private:
    static inline int width_ = 640;
    static inline int height_ = 1136;
    static inline Rect safeArea_{};
    static inline bool hasSafeArea_ = false;
};

}  // namespace engine
