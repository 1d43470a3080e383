/*
 * Carries the window's size, place and fullscreen state from one run to the next: load() turns the
 * kept keys into a placement or nothing, forStart() merges that with the command line, and save()
 * writes the keys back.
 */
#include "engine/platform/WindowPlacement.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace engine {

std::optional<WindowPlacement> WindowPlacement::load(PrefsStore& prefs) {
    if (!prefs.hasKey(WIDTH_KEY) || !prefs.hasKey(HEIGHT_KEY)) return std::nullopt;
    WindowPlacement p;
    p.width = prefs.getInt(WIDTH_KEY);
    p.height = prefs.getInt(HEIGHT_KEY);
    // A damaged or hand-edited file must not open a window of no size or of a wall's size.
    if (p.width < 200 || p.height < 200 || p.width > 16384 || p.height > 16384) {
        Log::warning("The kept window size " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                     " is not usable; the default size is used");
        return std::nullopt;
    }
    // One coordinate alone is no position; x and y count only when hasPosition is set.
    p.hasPosition = prefs.hasKey(X_KEY) && prefs.hasKey(Y_KEY);
    p.x = prefs.getInt(X_KEY);
    p.y = prefs.getInt(Y_KEY);
    p.fullscreen = prefs.getInt(FULLSCREEN_KEY) != 0;
    return p;
}

WindowPlacement WindowPlacement::forStart(int givenWidth, int givenHeight, bool givenFullscreen,
                                          const std::optional<WindowPlacement>& kept) {
    WindowPlacement p;
    p.fullscreen = givenFullscreen;
    // Both numbers must be above 0: 1280 by 0 falls through to the kept placement.
    if (givenWidth > 0 && givenHeight > 0) {
        p.width = givenWidth;
        p.height = givenHeight;
        return p;
    }
    if (!kept) return p;
    p = *kept;
    // The flag can only switch fullscreen on; without it a kept fullscreen state stays.
    if (givenFullscreen) p.fullscreen = true;
    return p;
}

bool WindowPlacement::save(PrefsStore& prefs) const {
    prefs.setInt(WIDTH_KEY, width);
    prefs.setInt(HEIGHT_KEY, height);
    if (hasPosition) {
        prefs.setInt(X_KEY, x);
        prefs.setInt(Y_KEY, y);
    }
    prefs.setInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
    return prefs.save();
}

}  // namespace engine
