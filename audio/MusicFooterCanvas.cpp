/*
 * Keeps the footer's disc in step with the music by polling. Each update compares BGMLogic's last
 * sound id with the cached one, redraws jacket and title only when they differ, then sets the
 * rotation from the playback time. Whoever changes the track therefore only has to write that id.
 * Taps arrive separately, as "onClickButton" messages, and toggle the music list.
 */
#include "audio/MusicFooterCanvas.h"

#include "audio/AudioService.h"
#include "audio/RoundLabels.h"
#include "audio/SoundSelectCanvas.h"
#include "data/BGMLogic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "master/MasterLogic.h"
#include "master/SoundMaster.h"

ENGINE_REGISTER_COMPONENT(Quillory::MusicFooterCanvas, "MusicFooterCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

void MusicFooterCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

float MusicFooterCanvas::getCurrentTime() const {
    auto audio = AudioService::Instance();
    return audio->CurrentAudioSource ? float(audio->CurrentAudioSource->time()) : 0.f;
}

void MusicFooterCanvas::update() {
    auto w = gameObject().find("Window");
    if (!w) return;
    auto jacket = w->find("Frame/CDMask/Jacket");
    auto round = w->find("Frame/RoundLabels");
    if (BGMLogic::_last_sound_id_ != _cached_sound_id) {
        _cached_sound_id = BGMLogic::_last_sound_id_;
        auto image = jacket ? jacket->getComponent<engine::Image>() : Ref<engine::Image>();
        auto labels = round ? round->getComponent<RoundLabels>() : Ref<RoundLabels>();
        if (auto sound = MasterLogic::getSoundMaster(_cached_sound_id)) {
            if (image) {
                image->setSprite(SpriteFinder::getSprite("Sprites/CDs/" + sound->jacket_file_name));
                // Undoes the zero alpha left behind when the previous id had no entry in the sound
                // table.
                image->color.a = 1;
            }
            if (labels) labels->showText("♪" + sound->sound_name);
        } else {
            // An image without a sprite is a plain square: the empty disc below shows instead.
            if (image) {
                image->setSprite(nullptr);
                image->color.a = 0;
            }
            if (labels) labels->showText("");
        }
    }
    // Worked out from the playback position, not added up per frame, so the disc cannot drift from
    // the music: at 2 s it stands at -90 degrees, and a full clockwise turn takes 8 s. Jacket and
    // title get the same angle and turn as one.
    float angle = -TURN_SPEED * getCurrentTime();
    if (jacket) jacket->transform().setLocalEulerAngles({0, 0, angle});
    if (round) round->transform().setLocalEulerAngles({0, 0, angle});
}

void MusicFooterCanvas::onClickButton(Ref<GameObject> button) {
    // Clicks from objects with another name are ignored, without sound or vibration.
    if (!button || button->name() != "Jacket") return;
    auto list = SoundSelectCanvas::getInstance();
    if (list && list->isShowing()) {
        AudioService::Instance()->PlaySe("percussion_negative_1", 1, 1);
        list->hide();
    } else if (list) {
        AudioService::Instance()->PlaySe("percussion_positive_1", 1, 1);
        list->show([] {});
    }
    VibrationWrapper::button();
}

}  // namespace Quillory
