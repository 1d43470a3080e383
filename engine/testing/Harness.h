#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

class Application;
class Texture;

// The headless game for tests: offscreen drawing, a fixed time step, silent audio and a
// temporary data folder that is removed afterwards. Frames are not drawn unless a test asks
// for a picture, so long scenarios stay fast.
class Harness {
public:
    explicit Harness(int width = 640, int height = 1136);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool loadScene(const std::string& name);
    void step(int frames = 1);
    // Steps whole frames until `seconds` of game time have passed.
    void stepSeconds(double seconds);
    Ref<GameObject> find(const std::string& path) const;

    std::shared_ptr<Texture> screenshot();
    // Writes a screenshot under the build folder's "screenshots" for people to look at.
    std::filesystem::path saveScreenshot(const std::string& name);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    Application& app() { return *app_; }

    // Log lines at warning level or above since the harness started.
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool logged(const std::string& fragment) const;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Application> app_;
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
