#pragma once
#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"
#include "puzzle/ResultRequest.h"
#include "puzzle/ResultResponse.h"

namespace Quillory {

// The result of a clear: the time, the rank badge and the coins, which a rewarded video can
// triple before the player closes the dialog. Built from "Prefabs/ResultDialogCanvas".
class ResultDialogCanvas : public Plover::ScreenSingleton<ResultDialogCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/ResultDialogCanvas";
    // Its veil dims the whole window, beside the scene's band too.
    static constexpr bool COVERS_WINDOW = true;
    static constexpr double MOVIE_MULTIPLIER = 3;

    ResultRequest request;
    ResultResponse response;

    // The name this screen is reached by; the base's getInstance is private here.
    static engine::Ref<ResultDialogCanvas> getInsntace() { return getInstance(); }
    void init();
    void show(ResultRequest request);
    void stars(int score);
    void render();
    void hide();
    void onClickButton(engine::Ref<engine::GameObject> button);
    // The movie button's pulse: 1 s rest, out to 1.1 and back, 0.5 s rest, again, for ever.
    void scaleRecommended(engine::Ref<engine::GameObject> object);
    // The video's reward: the coins tripled, the dialog shown again.
    void onMovieReward();
    bool isShowing() const;

protected:
    void awake() override;

private:
    using ScreenSingleton::getInstance;
    bool isRecommended() const;
};

}  // namespace Quillory
