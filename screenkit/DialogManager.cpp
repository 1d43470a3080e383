/*
 * Queues modal dialogs and builds each one from a template. add() appends a request, update()
 * shows the front one once no queued request is active, and a button press normally ends in
 * hide(), which removes it and lets the next one through. The request's active flag holds the
 * queue back, and quietFrame_ delays each change by a frame. show() may also be called directly
 * with a request that is not in paramList.
 */
#include "screenkit/DialogManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/Singletons.h"
#include "foundation/TemplateFinder.h"
#include "foundation/VibrationWrapper.h"
#include "engine/ui/WindowCamera.h"
#include "master/StringManager.h"
#include "screenkit/ScreenLookup.h"

namespace Quillory {

using engine::GameObject;
using engine::Ref;

std::string DialogManager::defaultTitle() { return StringManager::get("DIALOG_DEFAULT_TITLE"); }

Ref<DialogManager> DialogManager::getInsntace() {
    return Plover::namedInstance<DialogManager>(instance_, "DIALOG_MANAGER", false);
}

std::shared_ptr<DialogManager::Param> DialogManager::add(std::shared_ptr<Param> param) {
    if (!param) return param;
    // Every dialog must be closable.
    if (param->buttons.empty()) param->buttons = {"OK"};
    paramList.push_back(param);
    // A request added in frame 120 is passed over by update() in that frame and can appear in
    // frame 121 at the earliest.
    quietFrame_ = engine::Time::frameCount();
    return param;
}

void DialogManager::hide(const std::shared_ptr<Param>& param) {
    if (!param) return;
    // Matching is by pointer, so a request shown without being queued is simply not found here,
    // and its object is still destroyed below.
    std::erase(paramList, param);
    if (param->sceneObject) GameObject::destroy(param->sceneObject);
    quietFrame_ = engine::Time::frameCount();
}

void DialogManager::update() {
    if (paramList.empty()) return;
    // Requests added, and dialogs closed, in this frame take effect from the next one,
    // whatever order the frame's updates run in.
    if (engine::Time::frameCount() == quietFrame_) return;
    // With auto_hide off a request stays active after a press, so it blocks the queue until its
    // owner calls hide().
    if (std::any_of(paramList.begin(), paramList.end(), [](const auto& p) { return p->active; })) return;
    show(paramList.front());
}

void DialogManager::show(const std::shared_ptr<Param>& param) {
    if (!param) return;
    param->active = true;
    auto tmpl = TemplateFinder::getTemplate(TEMPLATE);
    auto object = tmpl ? tmpl->instantiate() : Ref<GameObject>();
    if (!object) {
        // Without its template the dialog can never be closed; drop it so later ones still show.
        Log::error(std::string("Dialog template '") + TEMPLATE + "' is missing; dialog '" + param->title + "' dropped");
        std::erase(paramList, param);
        return;
    }
    param->sceneObject = object;
    // Its veil covers the whole window, also where the scene keeps to a band of it.
    engine::WindowCamera::cover(object);

    auto window = ScreenLookup::object(object, "Window");
    auto content = ScreenLookup::object(window, "Frame/Content");
    auto buttonTemplate = ScreenLookup::object(content, "Button");
    // This button is only the model for the copies. It is hidden so that it does not show beside
    // them, and addButton() switches each copy on.
    if (buttonTemplate) buttonTemplate->setActive(false);
    ScreenLookup::setText(window, "Frame/Header/Label", param->title);
    ScreenLookup::setText(content, "Body", param->body);
    if (buttonTemplate && content)
        for (size_t i = 0; i < param->buttons.size(); ++i) addButton(param, buttonTemplate, content, int(i));
    popIn(object, window);
}

void DialogManager::popIn(const Ref<GameObject>& object, const Ref<GameObject>& window) {
    if (window) {
        window->transform().setLocalScale({POP_FROM, POP_FROM, 1});
        engine::Tween::scale(window, 1.f, POP_TIME).setEase(engine::Ease::OutBack);
    }
    // The veil is the template's own dressing: it darkens in with the card when there is one.
    auto veil = object->find("Veil");
    auto image = veil ? veil->getComponent<engine::Image>() : Ref<engine::Image>();
    if (image) {
        // The template's own alpha is read before it is zeroed, because it is the fade's target: a
        // veil of 0.6 goes to 0 and back to 0.6.
        float alpha = image->color.a;
        image->setAlpha(0);
        engine::Tween::fade(Ref<engine::Component>(image), alpha, POP_TIME);
    }
}

void DialogManager::addButton(const std::shared_ptr<Param>& param, Ref<GameObject> buttonTemplate, Ref<GameObject> content,
                              int index) {
    auto copy = engine::LayoutBuilder::instantiate(buttonTemplate, content);
    if (!copy) return;
    copy->setActive(true);
    // Going last each time keeps the buttons in the order of the request's list.
    copy->setAsLastSibling();
    auto label = ScreenLookup::firstText(copy);
    if (label) label->setText(param->buttons[size_t(index)]);
    const bool destructive = index == param->destructive_button;
    // A lone button is filled even when main_button is -1. With two buttons and the default roles,
    // button 0 is filled and button 1 outlined. When one index is both main and destructive, the
    // danger sprite wins.
    const bool filled = destructive || index == param->main_button || param->buttons.size() == 1;
    if (auto image = copy->getComponent<engine::Image>())
        image->setSpritePath(destructive ? DANGER_SPRITE : filled ? MAIN_SPRITE : OTHER_SPRITE);
    if (label) label->color = filled ? engine::Color{1, 1, 1, 1} : engine::Color::fromHex("#22304A");
    auto button = copy->getComponent<engine::Button>();
    if (!button) {
        Log::warning("Dialog button template has no Button");
        return;
    }
    int count = int(param->buttons.size());
    // LAST_BUTTON becomes a real index here, 2 for three buttons. NO_BUTTON stays -2 and so
    // matches no index.
    int cancel = param->cancel_button == Param::LAST_BUTTON ? count - 1 : param->cancel_button;
    button->cancel = index == cancel;
    // Two buttons with main_button -1 and the default cancel give cancel 1 and focus 1. With
    // NO_BUTTON as well, focus falls back to 0.
    int focus = param->main_button >= 0 && param->main_button < count ? param->main_button : cancel >= 0 ? cancel : 0;
    button->focusFirst = index == focus;
    Ref<DialogManager> self(this);
    // The button keeps its request alive: a dialog put up with show() is in no queue.
    button->onClick.addListener([self, p = param, index] {
        // The request leaves the queue before its callback runs, so a dialog added by the callback
        // does not wait behind this one. If the manager is gone, hiding is skipped but the
        // callback still runs.
        if (p->auto_hide && self) self->hide(p);
        if (p->callback) p->callback(index);
        VibrationWrapper::button();
    });
}

}  // namespace Quillory
