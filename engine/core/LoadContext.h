#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Sprite;

// What a component's loadProperties may ask while its layout is built: the objects of the
// same layout by path, so that properties can name other objects ("Window/Header").
class LoadContext {
public:
    explicit LoadContext(std::vector<Ref<GameObject>> roots) : roots_(std::move(roots)) {}
    // A path below the layout's root(s); the first root's own name may lead the path.
    Ref<GameObject> resolve(std::string_view path) const;
    // An object a property names: a path below `self` first, else anywhere in the layout.
    Ref<GameObject> resolveFrom(const GameObject& self, std::string_view path) const;
    const std::vector<Ref<GameObject>>& roots() const { return roots_; }

    // A sprite a property names by resource path; null (and a log line) when there is none.
    std::shared_ptr<Sprite> sprite(std::string_view path) const;
    // The resources layer installs the loader at start-up, so render components can name
    // sprites without the render layer depending on resources.
    using SpriteLoader = std::function<std::shared_ptr<Sprite>(std::string_view path)>;
    static void setSpriteLoader(SpriteLoader loader);

private:
    std::vector<Ref<GameObject>> roots_;
};

}  // namespace engine
