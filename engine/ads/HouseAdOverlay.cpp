/*
 * Shows one house ad over the whole window and tells its FullScreenAd what happens to it. Opening
 * builds the registered layout, fills in the next creative and keeps references to the elements
 * that change. From then on update runs the countdown and refresh brings the elements in line with
 * the state, until close or act destroys the object. The ad is held weakly, so reports are skipped
 * once it is gone or detached.
 */
#include "engine/ads/HouseAdOverlay.h"

#include <cmath>
#include <map>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowCamera.h"

namespace engine {

namespace {

// Each layout is loaded once per path and kept for the rest of the run. A null result is kept too,
// so a path that failed is not tried again.
std::shared_ptr<Template> layout(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Template>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto t = Resources::loadTemplate(path);
    cache[path] = t;
    return t;
}

// A missing object or one without a Text is passed over, which is what makes the layout's elements
// optional.
void setText(const Ref<GameObject>& root, const char* path, const std::string& text) {
    if (auto o = root->find(path))
        if (auto t = o->getComponent<Text>()) t->setText(text);
}

}  // namespace

Ref<HouseAdOverlay> HouseAdOverlay::current() { return current_; }

// Nothing here clears the current overlay after a close; the answer rests on the reference no
// longer being valid once its object is destroyed.
bool HouseAdOverlay::active() { return current_.valid(); }

Ref<HouseAdOverlay> HouseAdOverlay::open(FullScreenAd& ad, double seconds) {
    const HouseAdContent& content = AdNetwork::houseAds();
    if (content.templatePath.empty()) return {};
    auto tmpl = layout(content.templatePath);
    if (!tmpl) return {};
    auto root = tmpl->instantiate();
    if (!root) return {};
    root->setName(OBJECT_NAME);
    // Full-screen means the whole window, also where the scene keeps to a band of it.
    WindowCamera::cover(root);
    // An ad covers the app, not a scene: a scene load behind it leaves it standing.
    root->dontDestroyOnLoad();
    auto self = root->addComponent<HouseAdOverlay>();
    self->ad_ = ad.weak_from_this();
    self->rewarded_ = ad.format() == FullScreenAd::Format::Rewarded;
    // A negative duration counts as zero.
    self->total_ = self->remaining_ = seconds > 0 ? seconds : 0;
    // Without a creative the layout keeps its own texts and picture; an empty picture path
    // likewise leaves the image as it is.
    if (const HouseAdCreative* c = AdNetwork::nextCreative()) {
        setText(root, "Window/Title", c->title);
        setText(root, "Window/Body", c->body);
        setText(root, "Window/ActionButton/Text", c->action);
        if (auto pic = root->find("Window/Picture"))
            if (auto image = pic->getComponent<Image>(); image && !c->picture.empty()) image->setSpritePath(c->picture);
    }
    self->countdown_ = root->find("Countdown");
    if (self->countdown_) {
        if (auto l = self->countdown_->find("Label")) self->countdownLabel_ = l->getComponent<Text>();
        if (auto r = self->countdown_->find("Ring")) self->ring_ = r->getComponent<Image>();
    }
    if (auto s = root->find("Window/Status")) self->status_ = s->getComponent<Text>();
    if (auto f = root->find("Window/Progress/Fill")) self->progress_ = f->getComponent<RectTransform>();
    self->closeButton_ = root->find("CloseButton");
    self->actionButton_ = root->find("Window/ActionButton");
    // One handler serves both buttons and tells them apart by object name, so these names in the
    // layout must not change. Other senders are ignored, and close and act check for themselves
    // whether they are allowed.
    self->on("onClickButton", [raw = self.get()](const Message& m) {
        auto button = m.sender.as<GameObject>();
        const std::string name = button ? button->name() : "";
        if (name == "CloseButton") raw->close();
        else if (name == "ActionButton") raw->act();
    });
    // Arrives as the game's panels do: faded and settled in over 0.35 s.
    if (auto group = root->getComponent<CanvasGroup>()) {
        group->alpha = 0;
        Tween::fade(Ref<Component>(group.get()), 1, APPEAR_SECONDS).setEase(Ease::OutCubic);
    }
    if (auto window = root->find("Window")) {
        window->transform().setLocalScale({0.96f, 0.96f, 1});
        Tween::scale(window, 1.f, APPEAR_SECONDS).setEase(Ease::OutCubic);
    }
    current_ = self;
    self->refresh();
    // With no countdown to wait for, the end is handled at once instead of in the next frame. The
    // ad then hears overlayCountdownEnded before open has returned.
    if (self->total_ <= 0) self->update();
    return self;
}

// A rewarded ad may be left at any time, an interstitial only after its countdown; neither can be
// closed twice.
bool HouseAdOverlay::canClose() const { return !closed_ && (rewarded_ || ended_); }

bool HouseAdOverlay::close() {
    if (!canClose()) return false;
    // Set before the ad is told, so a handler that calls close again gets false and the closing is
    // reported once.
    closed_ = true;
    GameObject::destroy(Ref<GameObject>(&gameObject()));
    if (auto a = ad_.lock()) a->overlayClosed();
    ad_.reset();
    return true;
}

bool HouseAdOverlay::act() {
    if (closed_ || !canAct()) return false;
    // The button says "play on": the click is reported, then the ad leaves as when closed.
    if (auto a = ad_.lock()) a->overlayClicked();
    closed_ = true;
    GameObject::destroy(Ref<GameObject>(&gameObject()));
    // Locked anew because the click report may have led to the ad being released or detached; then
    // no closing is reported.
    if (auto a = ad_.lock()) a->overlayClosed();
    ad_.reset();
    return true;
}

void HouseAdOverlay::update() {
    // Once the countdown has ended the elements keep the state of the last refresh, so later
    // changes to the state need a refresh of their own.
    if (closed_ || ended_) return;
    remaining_ -= Time::deltaTime();
    // The small tolerance absorbs the rounding left by subtracting many frame times, which could
    // otherwise cost one more frame.
    if (remaining_ <= 1e-6) {
        remaining_ = 0;
        // Set before the report and tested at the top, so the end is reported once. The refresh
        // below then shows the buttons in the same frame.
        ended_ = true;
        if (auto a = ad_.lock()) a->overlayCountdownEnded();
    }
    refresh();
}

void HouseAdOverlay::refresh() {
    const HouseAdContent& content = AdNetwork::houseAds();
    // Rounds up, so 4.2 seconds left reads "5" and "0" appears only at the end. The tolerance
    // keeps a hair above 5 from reading "6".
    std::string seconds = std::to_string(int(std::ceil(remaining_ - 1e-6)));
    if (countdownLabel_) countdownLabel_->setText(seconds);
    // The ring empties while the progress bar fills: with 6 of 15 seconds left they stand at 0.4
    // and 0.6. A total of zero is handled apart to avoid dividing by it.
    if (ring_) ring_->setFillAmount(total_ > 0 ? float(remaining_ / total_) : 0.f);
    // The ring gives way to the close button once that may be pressed.
    if (countdown_) countdown_->setActive(!ended_ && !canClose());
    // The right anchor moves with the elapsed share, which stretches the fill from the left edge.
    if (progress_) progress_->setAnchors({0, 0}, {total_ > 0 ? float(1 - remaining_ / total_) : 1.f, 1});
    if (closeButton_) closeButton_->setActive(canClose());
    if (actionButton_) actionButton_->setActive(canAct());
    if (status_) {
        // A rewarded ad can be closed from the start, which hides its Countdown element, so this
        // text is where its seconds are read.
        if (rewarded_) status_->setText(ended_ ? content.rewardEarnedText : Log::format(content.rewardCountdownText, {seconds}));
        else status_->setText(ended_ ? std::string() : Log::format(content.closeCountdownText, {seconds}));
    }
}

}  // namespace engine
