#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class FullScreenAd;
class GameObject;
class Image;
class RectTransform;
class Text;

// The desktop network's full-screen ad: the game's registered layout over everything, with a
// countdown and a close button. Elements by name below the layout's root (each optional):
//   Window/Picture (Image), Window/Title, Window/Body, Window/Status (Text), Window/Progress/Fill
//   (stretched to the part of the countdown that has run),
//   Window/ActionButton (a click, and the ad goes) with its Text, Countdown with Label (Text) and Ring
//   (filled Image), CloseButton. Buttons bind "onClickButton".
// An interstitial's close button appears when its countdown ends; a rewarded ad's is there from
// the start, and its reward is paid when the countdown ends. The action button of a rewarded ad
// shows once the reward is earned, so that leaving through it never forfeits the reward.
class HouseAdOverlay : public Component {
public:
    static constexpr const char* OBJECT_NAME = "HOUSE_AD_OVERLAY";
    static constexpr float APPEAR_SECONDS = 0.35f;
    // Absent when no layout is registered or it cannot be built.
    static Ref<HouseAdOverlay> open(FullScreenAd& ad, double seconds);
    static bool active();
    static Ref<HouseAdOverlay> current();

    double remaining() const { return remaining_; }
    bool canClose() const;
    // What the close button does; false while it may not be closed yet.
    bool close();
    // What the action button does: reports the click and closes the ad; false while it is not offered.
    bool act();
    bool canAct() const { return !closed_ && (!rewarded_ || ended_); }
    // The ad was destroyed: the overlay goes without reporting to it.
    void detach() { ad_.reset(); }

protected:
    void update() override;

private:
    void refresh();
    std::weak_ptr<FullScreenAd> ad_;
    bool rewarded_ = false;
    bool ended_ = false;
    bool closed_ = false;
    double total_ = 0;
    double remaining_ = 0;
    Ref<Text> countdownLabel_;
    Ref<Text> status_;
    Ref<Image> ring_;
    Ref<RectTransform> progress_;
    Ref<GameObject> countdown_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> actionButton_;
    static inline Ref<HouseAdOverlay> current_;
};

}  // namespace engine
