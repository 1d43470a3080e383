/*
 * Builds the house ads from a fixed table and hands them to the ad network. registerContent reads
 * the language once and copies the matching side of each text, so what it registered stays in that
 * language until it is called again.
 */
#include "services/HouseAdCatalog.h"

#include "engine/ads/AdNetwork.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"

namespace Quillory {

namespace {

// One text in both languages. The English side serves for every language other than Japanese.
struct Text {
    const char* en;
    const char* ja;
};

struct Feature {
    Text title;
    Text body;
    const char* picture;
};

// Each entry becomes one creative, in this order. Both sides of a text must be filled in, since
// pick makes a std::string from the pointer and a null one is not allowed there.
const Feature features[] = {
    {{"New worlds await", "新しいワールドへ"},
     {"Clear every picture of a world to open the next one, and its music comes with it.",
      "ワールドの絵をすべて完成させると、次のワールドと新しい曲が待っています。"},
     "Sprites/Pictures/balloon_festival"},
    {{"Fill your stamp card", "スタンプカードを集めよう"},
     {"Three clears fill the card and open a memory-card game with coins and tracks to win.",
      "3回クリアでカードがいっぱいに。コインや曲が当たる神経衰弱に挑戦できます。"},
     "Sprites/Pictures/afternoon_tea"},
    {{"Make it your playlist", "自分だけのプレイリスト"},
     {"Every track you win joins your collection. Put your favourites on while you puzzle.",
      "手に入れた曲はコレクションに。お気に入りを流しながらパズルを楽しめます。"},
     "Sprites/Pictures/city_at_dusk"},
};

}  // namespace

void HouseAdCatalog::registerContent() {
    bool ja = StringManager::Instance()->getLang() == LanguageLogic::JAPANESE;
    auto pick = [ja](const Text& t) { return std::string(ja ? t.ja : t.en); };
    engine::HouseAdContent content;
    content.templatePath = TEMPLATE;
    for (const Feature& f : features)
        content.creatives.push_back({pick(f.title), pick(f.body), f.picture, pick({"Play on", "遊びに戻る"})});
    // {0} is the place for the seconds and has to stay in both languages; the word order around it
    // may differ.
    content.closeCountdownText = pick({"You can close this in {0} s", "あと{0}秒で閉じられます"});
    content.rewardCountdownText = pick({"Your reward in {0} s", "あと{0}秒で報酬がもらえます"});
    content.rewardEarnedText = pick({"Reward earned. Close to collect it.", "報酬を獲得しました。閉じて受け取りましょう。"});
    content.reward = {"Reward", 1};
    engine::AdNetwork::registerHouseAds(std::move(content));
}

}  // namespace Quillory
