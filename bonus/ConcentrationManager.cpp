#include "bonus/ConcentrationManager.h"

#include <algorithm>

#include "audio/AudioService.h"
#include "data/BonusDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/AspectCamera.h"
#include "foundation/Singletons.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/DialogManager.h"
#include "master/StringManager.h"
#include "puzzle/TapCallbacker.h"

ENGINE_REGISTER_COMPONENT(Quillory::ConcentrationManager, "ConcentrationManager")

namespace Quillory {

namespace {

// The default branch serves FEW_COIN and also any id not known here, so a card always has a front.
const char* frontSprite(int32_t card_id) {
    if (BonusDataLogic::isMusicCard(card_id)) return "Sprites/Parts/Game_CardFront_special";
    switch (card_id) {
        case BonusDataLogic::LARGE_COIN: return "Sprites/Parts/Game_CardFront_1st";
        case BonusDataLogic::LOT_COIN: return "Sprites/Parts/Game_CardFront_2nd";
        default: return "Sprites/Parts/Game_CardFront_3rd";
    }
}

const char* prizeSprite(int32_t card_id) {
    if (BonusDataLogic::isMusicCard(card_id)) return "Sprites/Parts/Game_prizeSpecial";
    switch (card_id) {
        case BonusDataLogic::LARGE_COIN: return "Sprites/Parts/Game_prizeSpecialSub";
        case BonusDataLogic::LOT_COIN: return "Sprites/Parts/Game_prize2nd";
        default: return "Sprites/Parts/Game_prize3rd";
    }
}

// Unlike the sprites, an unknown id has no fallback: it gives empty text.
std::string prizeText(int32_t card_id) {
    if (BonusDataLogic::isMusicCard(card_id)) return StringManager::get("BONUS_PRIZE_MUSIC");
    switch (card_id) {
        case BonusDataLogic::FEW_COIN: return StringManager::get("BONUS_PRIZE_FEW_COIN");
        case BonusDataLogic::LOT_COIN: return StringManager::get("BONUS_PRIZE_LOT_COIN");
        case BonusDataLogic::LARGE_COIN: return StringManager::get("BONUS_PRIZE_LARGE_COIN");
        default: return "";
    }
}

// Distances are in world units and times in seconds. A turn is two half flips, 0.4 s in all; the
// lift takes half of one, so the card is fully raised before it is edge-on.
constexpr float kLift = 0.2f;
constexpr float kHalfFlip = 0.2f;
constexpr float kLiftTime = 0.1f;
constexpr float kContentRise = 0.1f;

}  // namespace

engine::Ref<ConcentrationManager> ConcentrationManager::getInstance() {
    return Plover::namedInstance(instance_, "CONCENTRATION_MANAGER", false);
}

engine::Vec3 ConcentrationManager::toWorldPosition(int32_t position_id) {
    // Integer division gives the row and the remainder the column. Position 5 is column 1, row 1,
    // so (-0.6, -1.0); position 15 is (1.8, 2.6). The four columns lie evenly about x = 0.
    return {float(position_id % 4) * 1.2f - 1.8f, float(position_id / 4) * 1.8f - 2.8f, 0.f};
}

void ConcentrationManager::init(const std::vector<int32_t>& cardIds, const std::vector<int32_t>& cardStatuses,
                                std::function<void(const ResultParam&)> onResult) {
    callback = std::move(onResult);
    state = ACTINABLE;
    cardParamList.clear();
    for (size_t i = 0; i < cardIds.size(); ++i) {
        CardParam card;
        card.position_id = int32_t(i);
        card.card_id = cardIds[i];
        card.cardStatus = i < cardStatuses.size() ? cardStatuses[i] : BonusDataLogic::CARD_STATUS_CLOSED;

        auto object = engine::GameObject::create("CARD_OBJECT");
        object->transform().setPosition(toWorldPosition(card.position_id));
        object->addComponent<engine::SpriteRenderer>();
        object->addComponent<engine::BoxCollider2D>()->size = {1, 1};
        auto content = engine::GameObject::create("CARD_CONTENT", object);
        content->transform().setLocalPosition({0, kContentRise, 0});  // above the card's ribbon
        content->addComponent<engine::SpriteRenderer>()->sortingOrder = 1;
        const int32_t position = card.position_id;
        object->addComponent<TapCallbacker>()->init([this, position] { tap(position); });
        card.sceneObject = object;
        cardParamList.push_back(card);
    }
    for (auto& card : cardParamList) renderCardObject(card, card.card_id, card.cardStatus);

    if (auto camera = engine::Camera::main())
        if (auto aspect = camera->gameObject().getComponent<AspectCamera>()) {
            aspect->size = 4.7f;
            aspect->updateScreenRate();
        }

    DialogManager::Param intro;
    intro.title = StringManager::get("BONUS_GAME");
    // One pair per visit is the rule a new player most often misses, so the intro says it.
    intro.body = makePrizeList(cardIds) + "\n" + StringManager::get("BONUS_ONE_PAIR_NOTICE");
    intro.buttons = {StringManager::get("OK")};
    DialogManager::getInsntace()->add(intro);
}

CardParam* ConcentrationManager::cardAt(int32_t position_id) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // The pointer returned is good only until cardParamList changes.
    if (position_id < 0 || size_t(position_id) >= cardParamList.size()) return nullptr;
    return &cardParamList[size_t(position_id)];
}

void ConcentrationManager::tap(int32_t position_id) {
    if (state == NONE) return;
    CardParam* card = cardAt(position_id);
    if (!card) return;
    // Cards already face up are ignored, so tapping one card twice cannot match it with itself.
    if (card->cardStatus == BonusDataLogic::CARD_STATUS_PREOPENED || card->cardStatus == BonusDataLogic::CARD_STATUS_PAIRED)
        return;
    // Closed before the animation starts, so a quick second tap cannot turn another card before
    // check() has judged this one.
    state = NONE;
    // The old status is kept for the first half of the turn, while the card takes the new one at
    // once; check() finds face-up cards by that field.
    const int32_t before = card->cardStatus;
    card->cardStatus = BonusDataLogic::CARD_STATUS_PREOPENED;
    AudioService::Instance()->PlaySe("paper", 1, 1);
    VibrationWrapper::action();
    animateCard(*card, card->card_id, before, BonusDataLogic::CARD_STATUS_PREOPENED, [this] { check(); });
}

void ConcentrationManager::animateCard(CardParam& card, int32_t card_id, int32_t from_status, int32_t to_status,
                                       std::function<void()> done) {
    auto object = card.sceneObject;
    if (!object) return;
    // The completion callback looks the card up again by position, so it does not hold a reference
    // into the vector across frames.
    const int32_t position = card.position_id;
    renderCardObject(card, card_id, from_status);
    // Taken while the card is at rest and used for the way down, so repeated turns do not make it
    // creep upwards.
    const float restY = object->transform().localPosition().y;
    engine::Tween::localMoveY(object, restY + kLift, kLiftTime).setEase(engine::Ease::OutQuad);
    // The card narrows to zero width by 0.2 s, changes its pictures there, where the swap cannot
    // be seen, and widens again until 0.4 s. The lowering starts with the second half and ends at
    // about 0.3 s; done runs last.
    engine::Tween::scaleX(object, 0.f, kHalfFlip).setEase(engine::Ease::InQuad).onComplete(
        [this, object, position, card_id, to_status, restY, done = std::move(done)] {
            if (CardParam* c = cardAt(position)) renderCardObject(*c, card_id, to_status);
            engine::Tween::localMoveY(object, restY, kLiftTime).setEase(engine::Ease::InQuad);
            engine::Tween::scaleX(object, 1.f, kHalfFlip).setEase(engine::Ease::OutQuad).onComplete(done);
        });
}

bool ConcentrationManager::isCorrect(const std::vector<CardParam*>& cards) {
    // Only the first two cards are compared; the size test keeps the indexing valid for shorter
    // lists.
    return cards.size() >= 2 && cards[0]->card_id == cards[1]->card_id;
}

void ConcentrationManager::check() {
    std::vector<CardParam*> faceUp;
    for (auto& card : cardParamList)
        if (card.cardStatus == BonusDataLogic::CARD_STATUS_PREOPENED) faceUp.push_back(&card);
    // After the first tap one card is face up and the board opens again; after the second there
    // are two, and they are judged.
    if (faceUp.size() < 2) {
        state = ACTINABLE;
        return;
    }
    if (isCorrect(faceUp)) {
        faceUp[0]->cardStatus = BonusDataLogic::CARD_STATUS_PAIRED;
        faceUp[1]->cardStatus = BonusDataLogic::CARD_STATUS_PAIRED;
        collectedCardIds.push_back(faceUp[0]->card_id);
        // Counts cards, not pairs, and only those matched through this check; cards that init()
        // received as PAIRED are not added. On reaching MAX_COUNT the state stays NONE, so no
        // further tap is taken.
        count += 2;
        if (count >= MAX_COUNT)
            finish();
        else
            state = ACTINABLE;
        return;
    }
    // The pair stays face up on screen; the player sees it faintly on the next visit.
    faceUp[0]->cardStatus = BonusDataLogic::CARD_STATUS_PRECLOSED;
    // PRECLOSED also takes both cards out of the face-up search above. One mismatch ends the
    // attempt, with the state left at NONE.
    faceUp[1]->cardStatus = BonusDataLogic::CARD_STATUS_PRECLOSED;
    finish();
}

void ConcentrationManager::finish() {
    ResultParam result;
    result.collectedCardIds = collectedCardIds;
    // Judged from every card on the board, not from count, so pairs of earlier visits weigh in: 14
    // cards already paired and 2 matched now make a clear.
    result.is_clear = std::all_of(cardParamList.begin(), cardParamList.end(),
                                  [](const CardParam& c) { return c.cardStatus == BonusDataLogic::CARD_STATUS_PAIRED; });
    // Pushed in position order, so entry i belongs to cardIds[i] when the board is next passed to
    // init().
    for (const auto& card : cardParamList) result.cardStatuses.push_back(card.cardStatus);
    if (callback) callback(result);
}

void ConcentrationManager::next() { state = ACTINABLE; }

// The status to draw is a parameter, not read from the card, because during a turn the card
// already holds its new status while the old look must still be shown.
void ConcentrationManager::renderCardObject(CardParam& card, int32_t card_id, int32_t status) {
    auto object = card.sceneObject;
    if (!object) return;
    auto face = object->getComponent<engine::SpriteRenderer>();
    auto contentObject = object->find("CARD_CONTENT");
    auto content = contentObject ? contentObject->getComponent<engine::SpriteRenderer>() : engine::Ref<engine::SpriteRenderer>();
    if (!face || !content) return;
    const bool faceUp = status == BonusDataLogic::CARD_STATUS_PREOPENED || status == BonusDataLogic::CARD_STATUS_PAIRED;
    if (faceUp) {
        face->sprite = SpriteFinder::getSprite(frontSprite(card_id));
        content->sprite = SpriteFinder::getSprite(prizeSprite(card_id));
        // Set back to opaque because a PRECLOSED card was drawn at 0.3 and would otherwise stay
        // faint when turned up.
        content->color.a = 1.f;
    } else if (status == BonusDataLogic::CARD_STATUS_PRECLOSED) {
        face->sprite = SpriteFinder::getSprite("Sprites/Parts/Game_CardBack");
        content->sprite = SpriteFinder::getSprite(prizeSprite(card_id));
        content->color.a = 0.3f;
    } else {
        face->sprite = SpriteFinder::getSprite("Sprites/Parts/Game_CardBack");
        // With no content sprite the prize stays hidden, so the alpha needs no change here.
        content->sprite = nullptr;
    }
}

std::string ConcentrationManager::makePrizeList(const std::vector<int32_t>& cardIds) {
    std::vector<std::pair<int32_t, int>> counts;  // ids in order of first appearance
    for (int32_t id : cardIds) {
        auto it = std::find_if(counts.begin(), counts.end(), [id](const auto& e) { return e.first == id; });
        if (it == counts.end())
            counts.push_back({id, 1});
        else
            ++it->second;
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    static const char* ordinals[] = {"BONUS_RANK_1ST", "BONUS_RANK_2ND", "BONUS_RANK_3RD"};
    std::string list;
    for (size_t k = 0; k < counts.size(); ++k) {
        if (k < 3) list += StringManager::get(ordinals[k]);
        list += prizeText(counts[k].first);
        list += "\n";
    }
    return list;
}

}  // namespace Quillory
