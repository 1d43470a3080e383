/*
 * Fills the music list from the sound table and turns clicks on its rows into playback and
 * playlist changes. show() rebuilds the rows: each is cloned from a template, has its buttons tied
 * to a sound id by bindRow, and is painted by renderNode. A click first changes the state in
 * BGMLogic or SoundDataLogic and then repaints the rows concerned, so what a row shows is read
 * back from there. nodeList links each id to its row for those repaints.
 */
#include "audio/SoundSelectCanvas.h"

#include "audio/AudioService.h"
#include "data/BGMLogic.h"
#include "data/DatabaseManager.h"
#include "data/SoundData.h"
#include "data/SoundDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "master/MasterLogic.h"
#include "master/SoundMaster.h"
#include "master/StringManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::SoundSelectCanvas, "SoundSelectCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {
const char* CONTENT = "Scroll View/Viewport/Content";

// Elements of a row by path; a renamed element shows in the log rather than as a crash.
Ref<GameObject> element(const Ref<GameObject>& root, const std::string& path) {
    auto found = root ? root->find(path) : Ref<GameObject>();
    if (!found) Log::warning("Music list: no element '" + path + "'");
    return found;
}
// Gives an empty Ref both when the element is missing and when it lacks the component; only the
// missing element is logged.
template <class T>
Ref<T> part(const Ref<GameObject>& root, const std::string& path) {
    auto o = element(root, path);
    return o ? o->getComponent<T>() : Ref<T>();
}
void setText(const Ref<GameObject>& root, const std::string& path, std::string text) {
    if (auto t = part<engine::Text>(root, path)) t->setText(std::move(text));
}
void setActive(const Ref<GameObject>& root, const std::string& path, bool active) {
    if (auto o = element(root, path)) o->setActive(active);
}
}  // namespace

void SoundSelectCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void SoundSelectCanvas::init() { hide(); }

// The callback is kept for CloseButton and stays until the next show() replaces it.
void SoundSelectCanvas::show(std::function<void()> cb) {
    callback = std::move(cb);
    ScreenSingleton::show();
    render();
}

bool SoundSelectCanvas::isShowing() const {
    auto w = window();
    return w && w->activeSelf();
}

Ref<GameObject> SoundSelectCanvas::rowOf(int32_t sound_id) const {
    for (const auto& node : nodeList)
        if (node.sound_id == sound_id && node.sceneObject) return node.sceneObject;
    return {};
}

// Only rows recorded in nodeList are destroyed, so the template among the content's children
// survives for the next rebuild.
void SoundSelectCanvas::render() {
    for (auto& node : nodeList)
        if (node.sceneObject) GameObject::destroy(node.sceneObject);
    nodeList.clear();
    auto content = element(window(), CONTENT);
    if (!content || content->childCount() == 0) return;
    // The first child is the row template. It is hidden, so each clone has to be switched on, and
    // clones are moved to the end so that the template stays first.
    auto rowTemplate = content->child(0);
    rowTemplate->setActive(false);
    for (const auto& sound : MasterLogic::getSoundMasterList()) {
        auto row = engine::LayoutBuilder::instantiate(rowTemplate, content);
        if (!row) continue;
        row->setName("Row" + std::to_string(sound->sound_id));
        row->setAsLastSibling();
        row->setActive(true);
        bindRow(sound->sound_id, row);
        // The row is passed in directly because rowOf cannot find it until it is in nodeList.
        renderNode(sound->sound_id, row);
        nodeList.push_back({sound->sound_id, row});
    }
}

// The listeners hold the sound id by value and a Ref to the canvas, which they check before use. A
// button absent from the row is skipped without a log line.
void SoundSelectCanvas::bindRow(int32_t sound_id, Ref<GameObject> row) {
    Ref<SoundSelectCanvas> self(this);
    auto bind = [&row](const char* path, std::function<void()> action) {
        auto object = row->find(path);
        auto button = object ? object->getComponent<engine::Button>() : Ref<engine::Button>();
        if (button) button->onClick.addListener(std::move(action));
    };
    bind("PlayButton", [self, sound_id] {
        if (!self) return;
        // Read before play() overwrites it. With 3 playing and 5 clicked, previous is 3: row 5 is
        // painted at full alpha, then row 3 is dimmed. Clicking the current track again repaints
        // just the one row.
        int32_t previous = BGMLogic::_last_sound_id_;
        self->play(sound_id);
        self->renderNode(sound_id, self->rowOf(sound_id));
        VibrationWrapper::button();
        if (auto before = self->rowOf(previous); before && previous != sound_id) self->renderNode(previous, before);
    });
    // Despite its name, this button on the jacket changes the playlist, exactly as PlaylistButton
    // does.
    bind("Jacket/PlayButton", [self, sound_id] {
        if (self) self->onToggle(sound_id);
    });
    bind("PlaylistButton", [self, sound_id] {
        if (self) self->onToggle(sound_id);
    });
}

void SoundSelectCanvas::onToggle(int32_t sound_id) {
    togglePlaylist(sound_id);
    renderNode(sound_id, rowOf(sound_id));
    // Read again after the toggle, so the sound follows the actual outcome: a lone playlist track
    // that refuses to go off still gets "scratch_1", and a locked track gets the negative sound.
    auto data = SoundDataLogic::getSoundData(sound_id);
    bool on = data && data->playlist_status == SoundDataLogic::PLAYLIST_ON;
    AudioService::Instance()->PlaySe(on ? "scratch_1" : "percussion_negative_1", 1, 1);
    VibrationWrapper::button();
}

void SoundSelectCanvas::renderNode(int32_t sound_id, Ref<GameObject> node) {
    if (!node) return;
    auto master = MasterLogic::getSoundMaster(sound_id);
    auto data = SoundDataLogic::getSoundData(sound_id);
    // A track is owned when a SoundData record exists for it; without one the row is shown as
    // locked.
    bool owned = data != nullptr;
    bool onList = owned && data->playlist_status == SoundDataLogic::PLAYLIST_ON;
    setText(node, "TitleLabel", master ? master->sound_name : std::string());
    if (auto filler = part<engine::Image>(node, "PlaylistButton/Filler"))
        filler->color = onList ? engine::Color{1, 0.92156863f, 0.015686275f, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    auto jacketSprite = master ? SpriteFinder::getSprite("Sprites/CDs/" + master->jacket_file_name) : nullptr;
    if (auto jacket = part<engine::Image>(node, "Jacket")) jacket->setSprite(jacketSprite);
    if (auto deco = part<engine::Image>(node, "DiskDecoImage")) deco->setSprite(jacketSprite);
    setText(node, "PurchaseContainer/PurchaseButton/PriceLabel", "");
    setActive(node, "PurchaseContainer", false);
    if (auto jacket = element(node, "Jacket")) {
        // Just owned tracks off the playlist slide out to 375; locked ones rest at 255 like those
        // on the playlist.
        float x = owned && !onList ? JACKET_OUT_X : JACKET_IN_X;
        // Ends a move still under way from an earlier toggle, so that two moves don't pull the
        // jacket to different places.
        engine::Tween::kill(jacket);
        engine::Tween::localMove(jacket, {x, 0, 0}, 1.f);
    }
    // The same row is painted many times, so each state is reset before it is chosen.
    setActive(node, "LockedContainer", false);
    if (!owned) {
        setActive(node, "LockedContainer", true);
        setText(node, "LockedContainer/Label", StringManager::get("MUSIC_LOCK"));
    }
    setActive(node, "PlayButton", false);
    if (owned) {
        setActive(node, "PlayButton", true);
        if (auto image = part<engine::Image>(node, "PlayButton")) image->color.a = sound_id == BGMLogic::_last_sound_id_ ? 1.f : DIM_ALPHA;
    }
}

void SoundSelectCanvas::togglePlaylist(int32_t sound_id) {
    auto data = SoundDataLogic::getSoundData(sound_id);
    if (!data) return;
    // With two tracks on, one may go off; with one left the count is 1, below 2, and the call
    // changes nothing.
    if (data->playlist_status == SoundDataLogic::PLAYLIST_ON) {
        // The playlist never empties: its last track stays on.
        if (SoundDataLogic::getPlayListSoundIds().size() < 2) return;
        SoundDataLogic::updatePlaylistStatus(sound_id, SoundDataLogic::PLAYLIST_OFF);
    } else {
        SoundDataLogic::updatePlaylistStatus(sound_id, SoundDataLogic::PLAYLIST_ON);
    }
}

void SoundSelectCanvas::play(int32_t sound_id) {
    // Set even when the sound table has no such id; in that case no new music is started.
    // MusicFooterCanvas picks the change up from here on its next update.
    BGMLogic::_last_sound_id_ = sound_id;
    if (auto master = MasterLogic::getSoundMaster(sound_id)) AudioService::Instance()->PlayBgmCrossFade(master->file_name);
}

void SoundSelectCanvas::onClickButton(Ref<GameObject> button) {
    // Row buttons are served by the listeners from bindRow; here just CloseButton is acted on.
    if (!button || button->name() != "CloseButton") return;
    hide();
    AudioService::Instance()->PlaySe("percussion_negative_1", 1, 1);
    DatabaseManager::i()->saveAll();
    if (callback) {
        // Runs a copy, because the callback may call show(), which would replace the stored
        // function while it is still executing.
        auto run = callback;
        run();
    }
    VibrationWrapper::button();
}

}  // namespace Quillory
