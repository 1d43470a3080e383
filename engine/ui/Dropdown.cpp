/*
 * Keeps a chosen index into a list of option texts, mirrors it in the caption and builds the popup
 * afresh at each opening. A click toggles between showing and hiding: showing hangs a separate
 * canvas with a tap catcher, a scrolling panel and one button per option under the root canvas,
 * and hiding destroys that whole subtree. A tapped item goes through setValue, which runs the
 * listeners and then sends the bound message up the object tree, while loading and
 * setValueWithoutNotify change the index silently. A valid list_ is what marks the popup as open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

ENGINE_REGISTER_COMPONENT(engine::Dropdown, "Dropdown")

namespace engine {

namespace {
// With a zero size delta the rectangle spans exactly the area between its anchors; when both
// anchors are the same point it has no size until the caller sets one.
Ref<GameObject> child(const std::string& name, Ref<GameObject> parent, Vec2 anchorMin, Vec2 anchorMax) {
    auto o = GameObject::create(name, parent);
    auto rt = o->addComponent<RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->setSizeDelta({0, 0});
    rt->setAnchoredPosition({0, 0});
    return o;
}
}  // namespace

void Dropdown::awake() {
    Selectable::awake();
    refreshShownValue();
}

// The popup hangs under the root canvas, not under this object, so disabling the dropdown would
// leave it on screen without this hide.
void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

void Dropdown::setValueWithoutNotify(int index) {
    // The empty case is split off because std::clamp needs its upper bound not below the lower
    // one, and with no options it would be -1.
    value_ = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    refreshShownValue();
}

void Dropdown::setValue(int index) {
    int before = value_;
    setValueWithoutNotify(index);
    // Compares after clamping: with three options and 2 chosen, setValue(9) ends at 2 again and
    // notifies nobody.
    if (value_ == before) return;
    // The object reference and the handler name are taken before the listeners run, since a
    // listener may destroy this dropdown; a dead object then ends the call before the message is
    // built.
    Ref<GameObject> self(&gameObject());
    std::string bound = handler;
    onValueChanged.invoke(value_);
    if (bound.empty() || !self) return;
    Message m{bound, Ref<Object>(self.get()), Table{{"gameObject", self}, {"value", value_}}};
    if (!self->sendMessageUpwards(m)) Log::warning("No handler '" + bound + "' above the dropdown '" + self->name() + "'");
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (!captionText) return;
    // The options are public and can shrink without the index following, so an index out of range
    // shows an empty caption.
    captionText->setText(value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)].text : std::string());
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (isExpanded()) hide();
    else show();
}

void Dropdown::hide() {
    if (list_) GameObject::destroy(list_);
    list_.reset();
}

void Dropdown::show() {
    if (list_ || !isActiveAndEnabled() || !isInteractable() || options.empty()) return;
    auto canvas = gameObject().getComponentInParent<Canvas>();
    auto selfRect = gameObject().getComponent<RectTransform>();
    if (!canvas || !selfRect) return;
    Canvas* root = canvas->rootCanvas();
    // The dropdown's corners are measured below, so pending layout changes have to be applied
    // first.
    root->updateLayout();
    Ref<GameObject> rootObject(&root->gameObject());

    // The list is its own canvas above the whole screen, with a catcher for taps outside it.
    auto list = child("Dropdown List", rootObject, {0, 0}, {1, 1});
    auto listCanvas = list->addComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = root->sortingOrder + 1000;
    // The listeners hold a reference instead of a bare pointer, so a tap after the dropdown is
    // gone does nothing.
    Ref<Dropdown> self(this);
    // Created before the panel, so as the earlier sibling it lies beneath it: taps on the panel
    // reach the items, taps elsewhere land here. The image is transparent and there just to be
    // hit.
    auto blocker = child("Blocker", list, {0, 0}, {1, 1});
    blocker->addComponent<Image>()->color = Color::clear();
    auto blockerButton = blocker->addComponent<Button>();
    blockerButton->transition = Transition::None;
    blockerButton->pressedScale = 1;
    blockerButton->navigable = false;
    blockerButton->onClick.addListener([self] {
        if (self) self->hide();
    });

    auto listRect = list->getComponent<RectTransform>();
    // The list was created after the layout pass above, so its rectangle must be computed before
    // its matrix and area are used.
    listRect->refresh();
    Vec3 corners[4];
    selfRect->worldCorners(corners);
    Matrix4 toList = list->transform().worldToLocalMatrix();
    // Going through the list's local space gives the width and position in its own units, whatever
    // the scale of the canvas.
    Vec3 bottomLeft = toList.transformPoint(corners[0]), topLeft = toList.transformPoint(corners[1]);
    Vec3 topRight = toList.transformPoint(corners[2]);
    float width = topRight.x - topLeft.x;
    // The 24 matches the viewport's inset of 12 on each side. With the default sizes three options
    // take 3 * 72 + 24 = 240, while six would take 456 and are capped at 432, leaving the rest to
    // scrolling.
    float height = std::min(maxListHeight, float(options.size()) * itemHeight + 24);
    Rect area = listRect->rect();
    // Below the dropdown when it fits, else above it.
    bool below = bottomLeft.y - 4 - height >= area.y;
    // This is the panel's top edge, with y growing upwards. With the dropdown's bottom at -200, a
    // height of 240 and the area's bottom at -568, the panel would end at -444 and fits, so its
    // top is -204. Above the dropdown, adding the height leaves the panel's bottom 4 units over
    // the dropdown's top.
    float top = below ? bottomLeft.y - 4 : topLeft.y + 4 + height;

    auto panel = child("Panel", list, {.5f, .5f}, {.5f, .5f});
    auto panelRect = panel->getComponent<RectTransform>();
    // With the pivot at the top left, the anchored position is that corner itself, and the panel
    // grows right and down from it.
    panelRect->setPivot({0, 1});
    panelRect->setSizeDelta({width, height});
    panelRect->setAnchoredPosition({topLeft.x, top});
    auto panelImage = panel->addComponent<Image>();
    panelImage->setSpritePath(listSprite);
    panelImage->type = Image::Type::Sliced;

    auto viewport = child("Viewport", panel, {0, 0}, {1, 1});
    viewport->getComponent<RectTransform>()->setSizeDelta({-24, -24});
    viewport->addComponent<Mask>();
    auto content = child("Content", viewport, {0, 1}, {1, 1});
    auto contentRect = content->getComponent<RectTransform>();
    // Anchored and pivoted at the top edge, the content extends downwards as the fitter gives it
    // the height the layout group asks for.
    contentRect->setPivot({.5f, 1});
    auto group = content->addComponent<VerticalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    content->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    auto scroll = panel->addComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->viewport = viewport->getComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::Movement::Clamped;

    for (size_t i = 0; i < options.size(); ++i) {
        auto item = GameObject::create("Item " + std::to_string(i), content);
        auto itemRect = item->addComponent<RectTransform>();
        itemRect->setSizeDelta({0, itemHeight});
        auto background = item->addComponent<Image>();
        // Rows that are not chosen get a fully transparent image, which still gives the button an
        // area to hit.
        background->color = int(i) == value_ ? highlightColor : Color{1, 1, 1, 0};
        auto button = item->addComponent<Button>();
        button->pressedColor = {0.85f, 0.85f, 0.85f, 1};
        button->focusFirst = int(i) == value_;
        // A copy for the listener to capture by value, since the loop counter moves on before any
        // tap.
        int index = int(i);
        button->onClick.addListener([self, index] {
            if (!self) return;
            // The value changes before the list closes, so listeners run while isExpanded() is
            // still true.
            self->setValue(index);
            self->hide();
        });
        auto label = child("Item Label", item, {0, 0}, {1, 1});
        label->getComponent<RectTransform>()->setSizeDelta({-48, 0});
        auto text = label->addComponent<Text>();
        text->setText(options[i].text);
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = Text::Alignment::MiddleLeft;
        text->wrap = false;
        text->raycastTarget = false;
    }
    list_ = list;
    // The rows need their heights before a scroll position means anything, so this pass comes
    // before the scrolling.
    root->updateLayout();
    // 1 is the top and 0 the bottom: of five options, index 0 gives 1, index 2 gives 0.5 and index
    // 4 gives 0. A single option is skipped, as it would divide by zero.
    if (options.size() > 1) scroll->setVerticalNormalizedPosition(1.f - float(value_) / float(options.size() - 1));
}

void Dropdown::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Selectable::loadProperties(p, context);
    if (auto o = p.find("options"); o != p.end() && o->is_array()) {
        options.clear();
        for (const auto& e : *o)
            if (e.is_string()) options.push_back({e.get<std::string>()});
    }
    if (auto c = p.find("captionText"); c != p.end() && c->is_string()) {
        if (auto target = context.resolveFrom(gameObject(), c->get<std::string>())) captionText = target->getComponent<Text>();
    }
    handler = p.value("onValueChanged", handler);
    listSprite = p.value("listSprite", listSprite);
    itemHeight = p.value("itemHeight", itemHeight);
    itemFontSize = p.value("itemFontSize", itemFontSize);
    maxListHeight = p.value("maxListHeight", maxListHeight);
    // Read after the options, so that the index is clamped against the newly loaded list. No
    // listener or handler is told.
    value_ = options.empty() ? 0 : std::clamp(p.value("value", value_), 0, int(options.size()) - 1);
    refreshShownValue();
}

}  // namespace engine
