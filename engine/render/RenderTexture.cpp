/*
 * Pools pixel buffers by size and remembers which target reads should use. A request takes a
 * matching target out of the pool or makes a new one; a release puts it back and, if it was
 * active, makes the screen the source again. The pool and the active slot are process-wide statics
 * without locking, so calls from several threads need outside ordering.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Released temporaries wait here for the next request of the same size; a few are enough.
constexpr size_t kPoolSize = 8;
std::vector<std::shared_ptr<RenderTexture>>& pool() {
    static std::vector<std::shared_ptr<RenderTexture>> list;
    return list;
}
std::shared_ptr<RenderTexture>& activeTarget() {
    static std::shared_ptr<RenderTexture> target;
    return target;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) : pixels_(Texture::create(width, height)) {}

int RenderTexture::width() const { return pixels_->width(); }

int RenderTexture::height() const { return pixels_->height(); }

std::shared_ptr<RenderTexture> RenderTexture::getTemporary(int width, int height) {
    auto& list = pool();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& t) { return t->width() == width && t->height() == height; });
    if (it == list.end()) return std::make_shared<RenderTexture>(width, height);
    auto target = *it;
    list.erase(it);
    // The target still holds the pixels its last user left.
    return target;
}

void RenderTexture::releaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    if (!target) return;
    if (activeTarget() == target) activeTarget().reset();
    auto& list = pool();
    // A second release must not list a target twice, or two later requests would share one buffer.
    if (std::find(list.begin(), list.end(), target) != list.end()) return;
    list.push_back(target);
    if (list.size() > kPoolSize) list.erase(list.begin());
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return activeTarget(); }

void RenderTexture::setActive(std::shared_ptr<RenderTexture> target) { activeTarget() = std::move(target); }

}  // namespace engine
