#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quillory {

// Screenshots to files in the data folder: the whole screen ("screenShotNormal.png") or a
// rectangle of it ("screenShotRect.png"), each overwritten by the next capture. Lives for the
// process on "ScreenShot".
class ScreenShot : public engine::Component {
public:
    static constexpr const char* fileNameNormal = "screenShotNormal.png";
    static constexpr const char* fileNameRect = "screenShotRect.png";
    static constexpr float TAKE_WAIT = 0.7f;
    static constexpr float RECT_GIVE_UP = 0.5f;

    static engine::Ref<ScreenShot> Instance();

    // Captures the screen at the end of this frame; `callback` receives the file's full path
    // 0.7 s later. The previous file is removed first, so a failed capture (logged) leaves no
    // stale picture at the path.
    void Take(std::function<void(std::string)> callback);
    // Captures `rect` (screen pixels, origin bottom-left; the whole-number part of its size)
    // as RGB; `callback` receives the path, or none when the file did not show up in 0.5 s.
    void TakeRect(engine::Rect rect, std::function<void(std::optional<std::string>)> callback);

    engine::Routine _takePicture(std::function<void(std::string)> callback);
    engine::Routine _takeRect(engine::Rect rect, std::function<void(std::optional<std::string>)> callback);
    static std::string _getNormalScreenShotPath();
    static std::string _getRectScreenShotPath();

private:
    static inline engine::Ref<ScreenShot> instance_;
};

}  // namespace Quillory
