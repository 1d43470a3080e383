#include "puzzle/GallerySceneManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/ArtMaster.h"
#include "master/MasterLogic.h"
#include "puzzle/ArtLogic.h"

ENGINE_REGISTER_COMPONENT(Quillory::GallerySceneManager, "GallerySceneManager")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {

Ref<engine::Text> textAt(const Ref<GameObject>& root, const char* path) {
    auto o = root ? root->find(path) : Ref<GameObject>();
    return o ? o->getComponent<engine::Text>() : Ref<engine::Text>();
}

// The largest size of the picture's shape that fits the box: landscape and portrait
// pictures share one box and neither is stretched.
engine::Vec2 fitted(engine::Vec2 picture, engine::Vec2 box) {
    if (picture.x <= 0 || picture.y <= 0) return box;
    float scale = std::min(box.x / picture.x, box.y / picture.y);
    return {picture.x * scale, picture.y * scale};
}

std::string countLabel(size_t count) { return std::to_string(count) + (count == 1 ? " art" : " arts"); }

}  // namespace

void GallerySceneManager::start() {
    auto arts = MasterLogic::getArtMasterList();
    if (auto count = textAt(Ref<GameObject>(&gameObject()), countPath.c_str())) count->setText(countLabel(arts.size()));
    auto content = gameObject().find(contentPath);
    if (!content) {
        Log::warning("Gallery: no card list at '" + contentPath + "'");
        return;
    }
    auto tmpl = engine::Resources::loadTemplate(cardTemplate);
    if (!tmpl) return;
    for (const auto& art : arts) {
        auto card = tmpl->instantiate(content);
        card->setName("Card" + std::to_string(art->art_id));
        buildCard(card, *art);
    }
}

void GallerySceneManager::buildCard(const Ref<GameObject>& card, const ArtMaster& art) {
    if (auto title = textAt(card, "Title")) title->setText(art.art_name_en);
    // The Japanese title runs on one line under the English one; a title wider than the
    // card would spill over its neighbour, so it is left out rather than cut.
    if (auto caption = textAt(card, "Caption")) {
        caption->setText(art.art_name);
        auto* box = caption->rectTransform();
        bool fits = !art.art_name.empty() && box && caption->textSize().x <= box->rect().width;
        caption->gameObject().setActive(fits);
    }
    auto picture = card->find("Mat/Picture");
    auto image = picture ? picture->getComponent<engine::Image>() : Ref<engine::Image>();
    if (!image) return;
    auto sprite = ArtLogic::getArtSprite(art.art_id);
    if (!sprite) {
        // Shown on the sheet, so a missing picture is seen at a glance.
        picture->setActive(false);
        if (auto missing = card->find("Mat/Missing")) {
            missing->setActive(true);
            if (auto label = missing->getComponent<engine::Text>()) label->setText(art.file_name + "\nmissing");
        }
        Log::warning("Gallery: no picture '" + art.file_name + "' for art " + std::to_string(art.art_id));
        return;
    }
    image->setSprite(sprite);
    // The template's picture rectangle is the box the picture is fitted into.
    if (auto* rect = image->rectTransform()) {
        engine::Rect shape = sprite->rect();
        rect->setSizeDelta(fitted({shape.width, shape.height}, rect->size()));
    }
}

void GallerySceneManager::loadProperties(const nlohmann::json& p, const engine::LoadContext&) {
    cardTemplate = p.value("cardTemplate", cardTemplate);
    contentPath = p.value("content", contentPath);
    countPath = p.value("count", countPath);
}

}  // namespace Quillory
