/*
 * Queues short messages and shows them one at a time on a single banner, driven by update. A
 * message is on show while current is set; after that the still active window marks the slide out,
 * and only an inactive window lets the next one in.
 */
#include "lobby/TickerCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screenkit/ScreenLookup.h"

ENGINE_REGISTER_COMPONENT(Quillory::TickerCanvas, "TickerCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::Tween;

void TickerCanvas::start() {
    if (auto b = window()) b->setActive(false);
}

void TickerCanvas::addParam(std::shared_ptr<Param> param) {
    // Null entries are dropped here because update reads the front entry without a check.
    if (param) parmaList.push_back(std::move(param));
}

void TickerCanvas::simple(const std::string& body) {
    auto param = std::make_shared<Param>();
    param->body = body;
    addParam(param);
}

void TickerCanvas::update() {
    auto b = window();
    if (!b) return;
    if (current) {
        // The time includes the slide in, so a message rests in place for about 2.5 of its 3
        // seconds.
        current->t += engine::Time::deltaTime();
        // The banner leaves on time on a still screen too.
        engine::Time::wakeWithin(SHOW_TIME - current->t);
        if (current->t > SHOW_TIME) {
            current.reset();
            float y = b->transform().localPosition().y;
            // Moves back up by the distance it came down, so the banner ends where it began and
            // positions do not drift from message to message.
            Tween::localMoveY(b, y + SLIDE_DISTANCE, SLIDE_TIME).onComplete([b] {
                if (b) b->setActive(false);
            });
        }
    }
    // The next message waits until the banner has slid out.
    if (!current && !parmaList.empty() && !b->activeSelf()) {
        current = parmaList.front();
        parmaList.erase(parmaList.begin());
        b->setActive(true);
        if (auto text = ScreenLookup::firstText(b)) text->setText(current->body);
        float y = b->transform().localPosition().y;
        Tween::localMoveY(b, y - SLIDE_DISTANCE, SLIDE_TIME);
    }
}

}  // namespace Quillory
