// libFuzzer target for scene, template and prefab files: the input is a layout document, built
// directly (as a scene's objects), as a template file that a node names, copied from the live
// objects, and run for two frames; any document gives objects or log lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

namespace {

struct Game {
    engine::Harness h;
    std::filesystem::path resources;
    Game() {
        Log::setSink(nullptr, nullptr);
        resources = h.dataDir() / "fuzz-resources";
        std::filesystem::create_directories(resources / "Prefabs");
        engine::Resources::setRoot(resources);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    {
        std::ofstream out(game.resources / "Prefabs" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(data, data + size, nullptr, false));
    if (!doc->is_discarded()) {
        std::shared_ptr<const nlohmann::json> document = doc;
        if (document->is_object() && document->contains("objects"))
            engine::LayoutBuilder::buildAll(document, document->at("objects"), {});
        auto root = engine::LayoutBuilder::build(document, *document, {});
        if (root) engine::LayoutBuilder::instantiate(root);
    }
    engine::LayoutBuilder::build(nlohmann::json{{"name", "HOLDER"}, {"template", "Prefabs/Fuzz"}}, {});
    game.h.step(2);
    engine::World::get().unloadScene();
    return 0;
}
