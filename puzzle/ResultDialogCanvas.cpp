/*
 * Shows the outcome of a cleared puzzle and hands the final coins back through a callback. show
 * stores the request, starts a fresh response from its reward and draws; a finished video
 * multiplies the response's coins and draws again; hide passes the response on. render works from
 * the request and response, so it can be repeated after either changes. The rank badge is
 * separate: render leaves it alone and stars sets it.
 */
#include "puzzle/ResultDialogCanvas.h"

#include <cstdio>

#include "data/StatsService.h"
#include "data/UnitLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/ScreenLookup.h"
#include "master/ArtMaster.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "master/WorldMaster.h"
#include "screenkit/DummyRewardScript.h"

ENGINE_REGISTER_COMPONENT(Quillory::ResultDialogCanvas, "ResultDialogCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {
const char* CONTENT = "Frame/Content/";

std::string seconds(float t) {
    char buffer[32];
    // Rounded to one decimal, so 75.26 reads as 75.3 before the unit.
    std::snprintf(buffer, sizeof buffer, "%.1f", double(t));
    return std::string(buffer) + StringManager::get("RESULT_SECONDS_UNIT");
}
}  // namespace

void ResultDialogCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void ResultDialogCanvas::init() { ScreenSingleton::hide(); }

bool ResultDialogCanvas::isShowing() const {
    auto w = window();
    return w && w->activeSelf();
}

void ResultDialogCanvas::show(ResultRequest r) {
    request = std::move(r);
    // The response starts anew for each result, so an earlier video's flag and coins cannot carry
    // over.
    response = ResultResponse{};
    response.result_coin = request.reward_coin;
    response.used_movie = false;
    ScreenSingleton::show();
    render();
}

bool ResultDialogCanvas::isRecommended() const {
    // The video is recommended only for a score of 3 on a picture from the highest-numbered opened
    // world. With worlds 1, 2 and 5 opened, only pictures of world 5 qualify; with none opened,
    // highest stays 0 and nothing does.
    if (request.score != 3) return false;
    auto art = MasterLogic::getArtMaster(request.art_id);
    if (!art) return false;
    int32_t highest = 0;
    for (const auto& world : MasterLogic::getWorldMasterList())
        if (WorldDataLogic::hasOpened(world->world_id) && world->world_id > highest) highest = world->world_id;
    return highest > 0 && art->world_id == highest;
}

void ResultDialogCanvas::render() {
    auto w = window();
    if (!w) return;
    std::string content = CONTENT;
    ScreenLookup::setText(w, content + "StatsContainer/Label", seconds(request.time));
    ScreenLookup::setText(w, content + "RewardContainer/CoinLabel", UnitLogic::toUnit(response.result_coin) + StringManager::get("RESULT_COIN_UNIT"));
    // Nothing to pay (a picture of the player's own): no coins and no video to multiply them.
    ScreenLookup::setActive(w, content + "RewardContainer", request.can_reward);
    auto movie = ScreenLookup::object(w, content + "MovieButton");
    if (movie) movie->setActive(request.can_reward && !response.used_movie);
    bool closeOnly = response.used_movie || !request.can_reward;
    ScreenLookup::setText(w, content + "CloseButton/Text", StringManager::get(closeOnly ? "OK" : "NO_THANKS"));
    // Once the video has paid, closing is the one thing left to do: it becomes the main button.
    if (auto close = ScreenLookup::image(w, content + "CloseButton"))
        close->setSpritePath(closeOnly ? "Sprites/UI/button_primary" : "Sprites/UI/button_outline");
    if (auto label = ScreenLookup::text(w, content + "CloseButton/Text"))
        label->color = closeOnly ? engine::Color{1, 1, 1, 1} : engine::Color{0.133f, 0.188f, 0.290f, 1};
    auto recommended = ScreenLookup::object(w, content + "MovieButton/Recommended");
    // Cleared first because an earlier render may have left the mark on.
    if (recommended) recommended->setActive(false);
    if (movie && request.can_reward && !response.used_movie && isRecommended()) {
        if (recommended) recommended->setActive(true);
        scaleRecommended(movie);
    }
}

void ResultDialogCanvas::scaleRecommended(Ref<GameObject> object) {
    if (!object) return;
    // render can run repeatedly; ending the old pulse and restoring scale 1 keeps pulses from
    // stacking or starting half grown.
    engine::Tween::kill(object);
    object->transform().setLocalScale({1, 1, 1});
    auto pulse = [&object] {
        // Two yoyo loops make one trip out and back in 0.4 s, so a full cycle lasts 1 + 0.4 + 0.5
        // + 0.4 = 2.3 s. Each call makes a separate tween for its place in the sequence.
        return engine::Tween::scale(object, 1.1f, 0.2f).setLoops(2, engine::LoopType::Yoyo);
    };
    engine::Sequence::create(object).appendInterval(1.f).append(pulse()).appendInterval(0.5f).append(pulse()).setLoops(-1);
}

void ResultDialogCanvas::stars(int score) {
    auto badge = ScreenLookup::image(window(), "ScoreFrame/Badge");
    if (!badge) return;
    if (score <= 0) {
        badge->gameObject().setActive(false);
        return;
    }
    const char* path = score >= 3 ? "Sprites/Parts/UI_com_icon_rank00" : score == 2 ? "Sprites/Parts/UI_com_icon_rank01" : "Sprites/Parts/UI_com_icon_rank02";
    // An earlier score of 0 may have switched the badge off.
    badge->gameObject().setActive(true);
    badge->setSpritePath(path);
}

void ResultDialogCanvas::hide() {
    ScreenSingleton::hide();
    if (request.callback) {
        // The local copy keeps the running function alive if it calls show, which replaces
        // request.
        auto callback = request.callback;
        callback(response);
    }
}

void ResultDialogCanvas::onMovieReward() {
    // A reward that arrives after the dialog closed would show coins that are never paid.
    if (!isShowing()) return;
    // Set before render, which then takes the movie button away and makes closing the main action.
    // A reward of 50 is shown as 150.
    response.used_movie = true;
    response.result_coin = response.result_coin * MOVIE_MULTIPLIER;
    render();
    StatsService::getInstance()->attachRewardCoinCount();
}

void ResultDialogCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    // These names must match the prefab's objects, which render also finds by name.
    const std::string& name = button->name();
    if (name == "CloseButton") {
        hide();
        VibrationWrapper::button();
    } else if (name == "MovieButton") {
        // The reward may come long after this call, so the callback holds a Ref and tests it
        // instead of relying on a bare this.
        Ref<ResultDialogCanvas> self(this);
        DummyRewardScript::getInstance()->show([self] {
            if (self) self->onMovieReward();
        });
        VibrationWrapper::button();
    }
}

}  // namespace Quillory
