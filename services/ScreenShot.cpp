/*
 * Saves the screen, or a rectangle of it, as a PNG in the data folder, each in a routine started
 * by Take or TakeRect. Both remove the old file first, so a picture found later comes from the new
 * capture. _takePicture reports its path after a fixed wait, while _takeRect looks for the file
 * and reports none if it is not there. Captures of the same kind share one path.
 */
#include "services/ScreenShot.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "foundation/Singletons.h"

namespace Quillory {

using engine::Ref;

namespace {

// An empty buffer means the encoding failed, and nothing is written for it. The log names the file
// without its folder.
bool writePng(const std::string& path, const std::vector<uint8_t>& png) {
    std::string error;
    if (png.empty()) error = "the picture could not be encoded";
    else if (engine::AtomicFile::write(path, png, &error)) return true;
    Log::error("Screenshot not written to " + std::filesystem::path(path).filename().string() + ": " + error);
    return false;
}

}  // namespace

Ref<ScreenShot> ScreenShot::Instance() { return Plover::namedInstance<ScreenShot>(instance_, "ScreenShot", true); }

std::string ScreenShot::_getNormalScreenShotPath() { return (engine::DataFolder::path() / fileNameNormal).string(); }

std::string ScreenShot::_getRectScreenShotPath() { return (engine::DataFolder::path() / fileNameRect).string(); }

void ScreenShot::Take(std::function<void(std::string)> callback) { startRoutine(_takePicture(std::move(callback))); }

void ScreenShot::TakeRect(engine::Rect rect, std::function<void(std::optional<std::string>)> callback) {
    startRoutine(_takeRect(rect, std::move(callback)));
}

engine::Routine ScreenShot::_takePicture(std::function<void(std::string)> callback) {
    std::string path = _getNormalScreenShotPath();
    // A capture that fails must not leave the previous picture to be shared in its place.
    std::string error;
    if (!engine::AtomicFile::remove(path, &error)) Log::warning("Old screenshot not removed: " + error);
    if (auto* render = engine::RenderSystem::current()) {
        // `path` is captured by value, since this runs at the end of the frame, apart from the
        // routine's own course.
        render->captureAtEndOfFrame([path](std::shared_ptr<engine::Texture> pixels) {
            if (!pixels) {
                Log::error("Screenshot failed: the screen could not be read");
                return;
            }
            writePng(path, pixels->encodePng());
        });
    } else {
        Log::error("Screenshot failed: nothing is drawn");
    }
    co_await engine::waitSeconds(TAKE_WAIT);
    // The path is passed on even when the capture failed; the absent file is the sign of it, and
    // ShareWrapper::share checks for that.
    if (callback) callback(path);
}

engine::Routine ScreenShot::_takeRect(engine::Rect rect, std::function<void(std::optional<std::string>)> callback) {
    // The pixels are read once the frame has been drawn.
    co_await engine::endOfFrame();
    // Fractions are cut: 100.9 becomes 100, and 0.9 becomes 0. With a zero size `png` stays empty,
    // writePng logs the failure and the callback gets none after the wait below.
    int w = int(rect.width), h = int(rect.height);
    std::vector<uint8_t> png;
    if (w > 0 && h > 0) {
        auto image = engine::Texture::create(w, h, {0, 0, 0, 255}, engine::Texture::Format::RGB24);
        image->readPixels(rect, 0, 0);
        image->apply();
        png = image->encodePng();
    }
    std::string path = _getRectScreenShotPath();
    std::string error;
    if (!engine::AtomicFile::remove(path, &error)) Log::error("Old rectangle screenshot not removed: " + error);
    float timer = 0;
    // A file that cannot be removed would hold the capture up for ever; it gives up in time.
    while (std::filesystem::exists(path) && timer <= RECT_GIVE_UP) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
    }
    bool found = false;
    // Past the limit nothing is written and `found` stays false, so an old file that could not be
    // removed is not reported as the new picture.
    if (timer <= RECT_GIVE_UP) {
        writePng(path, png);
        // The search for the new file gets its own 0.5 s, whatever the removal used up.
        timer = 0;
        while (true) {
            std::error_code ec;
            // With the error code, a file system error counts as "not there yet" instead of
            // throwing.
            if (std::filesystem::is_regular_file(path, ec)) {
                found = true;
                break;
            }
            timer += engine::Time::deltaTime();
            // At 0.2 s a frame the timer reads 0.2, 0.4, then 0.6, so the third look is the last.
            if (timer > RECT_GIVE_UP) break;
            co_await engine::nextFrame();
        }
    }
    Log::log("path:" + (found ? path : std::string()));
    if (callback) callback(found ? std::optional<std::string>(path) : std::nullopt);
}

}  // namespace Quillory
