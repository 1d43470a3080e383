#pragma once
#include <optional>

namespace engine {

class PrefsStore;

// Where the player left the window: its size and place when windowed, and whether it was
// fullscreen. Kept in the preferences store, so a data reset forgets it with the rest.
struct WindowPlacement {
    int width = 0, height = 0;
    int x = 0, y = 0;
    bool hasPosition = false;
    bool fullscreen = false;

    // Absent when nothing usable was kept (no size, or a size of nothing).
    static std::optional<WindowPlacement> load(PrefsStore& prefs);
    // The window to open: a size given on the command line wins over the kept one (and leaves
    // the kept place and fullscreen state aside), `--fullscreen` over a kept windowed state;
    // a width of 0 asks for the default size.
    static WindowPlacement forStart(int givenWidth, int givenHeight, bool givenFullscreen, const std::optional<WindowPlacement>& kept);
    // Held and written at once; false when the file could not be written.
    bool save(PrefsStore& prefs) const;

    static constexpr const char* WIDTH_KEY = "window_width";
    static constexpr const char* HEIGHT_KEY = "window_height";
    static constexpr const char* X_KEY = "window_x";
    static constexpr const char* Y_KEY = "window_y";
    static constexpr const char* FULLSCREEN_KEY = "window_fullscreen";
};

}  // namespace engine
