/*
 * Drives the puzzle scene with simulated taps and time steps to check the music footer, the round
 * labels and the track list that opens from the footer's jacket. A test begins with start, which
 * loads the scene and fills the table of tracks; id and row read that table, so they work only
 * afterwards. Elements are looked up by path, and what the user would see or hear is read from
 * their components and from the recent one-shot sounds. The current track is a static value that
 * outlives a scene, so start resets it and tests set it again where they need one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "audio/AudioService.h"
#include "audio/MusicFooterCanvas.h"
#include "audio/RoundLabels.h"
#include "audio/SoundSelectCanvas.h"
#include "data/BGMLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/SoundData.h"
#include "data/SoundDataLogic.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "master/LanguageLogic.h"
#include "master/MasterLogic.h"
#include "master/SoundMaster.h"
#include "master/StringManager.h"
#include "puzzle/GameSceneManager.h"

using namespace Quillory;
using engine::GameObject;
using engine::Ref;

namespace {

// Both prefixes end in a slash, so an element name is appended directly.
const char* LIST = "SoundSelectCanvas/Window/Scroll View/Viewport/Content/";
const char* FOOTER = "MusicFooterCanvas/Window/Frame/";

// The puzzle scene (which shows the footer) with the first `owned` tracks of the table owned
// and on the playlist.
class MusicScreens : public ::testing::Test {
protected:
    engine::Harness h;

    // Tracks are added after the load, because loading a scene reads the save again and would drop
    // them. A failed ASSERT leaves only this helper, not the calling test.
    void start(size_t owned, bool japanese = false) {
        BGMLogic::_last_sound_id_ = 0;
        GameSceneManager::setArtId(0, Difficulty::VERY_EASY);
        ASSERT_TRUE(h.loadScene("Game"));
        if (japanese) StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
        tracks = MasterLogic::getSoundMasterList();
        // Two spare tracks keep a locked row available: with 3 owned, indices 3 and 4 exist, and
        // row(4) is the locked one.
        ASSERT_GE(tracks.size(), owned + 2);
        for (size_t i = 0; i < owned; ++i) SoundDataLogic::addSoundData(tracks[i]->sound_id);
        h.step(2);
    }
    int32_t id(size_t i) const { return tracks[i]->sound_id; }
    // Takes a table index, but the row is named by sound id: if tracks[0] has id 7, row(0) ends in
    // "Content/Row7/".
    std::string row(size_t i) const { return std::string(LIST) + "Row" + std::to_string(id(i)) + "/"; }
    // A missing element fails the test rather than crashing the program.
    Ref<GameObject> need(const std::string& path) {
        // ASSERT works only in functions returning void, so this one throws; GoogleTest turns the
        // exception into a failure of the running test.
        auto o = h.find(path);
        if (!o) throw std::runtime_error("no element " + path);
        return o;
    }
    Ref<engine::Image> image(const std::string& path) { return need(path)->getComponent<engine::Image>(); }
    std::string text(const std::string& path) { return need(path)->getComponent<engine::Text>()->text(); }
    // False for a missing element, an inactive one and one under an inactive parent alike, so
    // EXPECT_FALSE(shown(...)) does not tell these cases apart.
    bool shown(const std::string& path) {
        auto o = h.find(path);
        return o && o->activeInHierarchy();
    }
    // Gives "" when nothing has played. Check it straight after the action, before another
    // one-shot takes the last place.
    std::string lastSound() {
        const auto& s = AudioService::Instance()->SeAudioSource->recentOneShots();
        return s.empty() ? "" : s.back();
    }
    // The jacket works as a toggle: a tap on it while the list is open closes the list, so call
    // this only when it is closed.
    void openList() {
        ASSERT_TRUE(h.tapUI(std::string(FOOTER) + "CDMask/Jacket"));
        ASSERT_TRUE(SoundSelectCanvas::getInstance()->isShowing());
        h.stepSeconds(1.1);  // the jackets slide into place
    }

    // In table order and indexed from 0; the index is not the sound id.
    std::vector<std::shared_ptr<SoundMaster>> tracks;
};

}  // namespace

TEST_F(MusicScreens, BeforeAnyTrackTheFooterShowsNoJacketNoTextAndStandsStill) {
    start(0);
    ASSERT_TRUE(shown("MusicFooterCanvas/Window"));
    auto jacket = image(std::string(FOOTER) + "CDMask/Jacket");
    EXPECT_FALSE(jacket->sprite());
    EXPECT_EQ(jacket->color.a, 0.f);
    for (const auto& label : h.find(std::string(FOOTER) + "RoundLabels")->getComponent<RoundLabels>()->labelList)
        EXPECT_FALSE(label->activeSelf());
    // A playing track would turn the jacket about 90 degrees in this time, so an angle of zero
    // shows that it waits for music.
    h.stepSeconds(2);
    EXPECT_EQ(jacket->gameObject().transform().localEulerAngles().z, 0.f);
    h.saveScreenshot("music_footer_empty");
}

TEST_F(MusicScreens, TheFooterShowsThePlayingTrackAndTurnsWithIt) {
    start(3);
    // The music is started by file name, without a tap in the list, so the test must also set the
    // current id itself.
    BGMLogic::_last_sound_id_ = id(1);
    AudioService::Instance()->PlayBgmCrossFade(tracks[1]->file_name);
    h.step();
    auto jacket = image(std::string(FOOTER) + "CDMask/Jacket");
    ASSERT_TRUE(jacket->sprite());
    EXPECT_EQ(jacket->color.a, 1.f);
    auto labels = h.find(std::string(FOOTER) + "RoundLabels")->getComponent<RoundLabels>();
    std::string body = "♪" + tracks[1]->sound_name;
    int shownLabels = 0;
    for (const auto& l : labels->labelList) shownLabels += l->activeSelf();
    // The note sign uses three bytes but one label, hence the minus 2: a ten-letter ASCII title
    // gives 13 - 2 = 11 labels, unless the ring holds fewer.
    EXPECT_EQ(shownLabels, std::min<int>(labels->length, int(body.size()) - 2));  // "♪" is three bytes
    EXPECT_EQ(labels->labelList[0]->getComponent<engine::Text>()->text(), "♪");
    h.stepSeconds(2);
    float seconds = MusicFooterCanvas::getInstance()->getCurrentTime();
    EXPECT_GT(seconds, 1.5f);
    // The angle is tied to the playback time, not to the 2 seconds stepped, and is signed: 2 s of
    // music gives -90. The tolerance of 0.5 degrees is about 0.01 s of play.
    EXPECT_NEAR(jacket->gameObject().transform().localEulerAngles().z, -45.f * seconds, 0.5f) << "clockwise, 45 degrees a second";
    h.saveScreenshot("music_footer_playing");
}

TEST_F(MusicScreens, RoundLabelsCutALongTitleAtItsLengthAndStartAtTheLeft) {
    start(0);
    auto labels = h.find(std::string(FOOTER) + "RoundLabels")->getComponent<RoundLabels>();
    // One byte per letter, so the title needs ten labels more than the ring has.
    std::string longTitle(size_t(labels->length) + 10, 'a');
    labels->showText(longTitle);
    ASSERT_EQ(labels->labelList.size(), size_t(labels->length));
    auto first = labels->labelList[0]->transform().localPosition();
    EXPECT_NEAR(first.x, -labels->r, 1e-3);
    EXPECT_NEAR(first.y, 0, 1e-3);
    // A quarter of the ring from the left end is the top, where y is near r. The bound of 0.9
    // leaves room for a length that does not divide by 4.
    auto quarter = labels->labelList[size_t(labels->length / 4)]->transform().localPosition();
    EXPECT_GT(quarter.y, labels->r * 0.9f) << "the text goes round over the top";
    // A shorter text after a full ring must switch off the labels left over from the first one.
    labels->showText("ab");
    int shownLabels = 0;
    for (const auto& l : labels->labelList) shownLabels += l->activeSelf();
    EXPECT_EQ(shownLabels, 2);
    EXPECT_EQ(labels->labelList.size(), size_t(labels->length)) << "labels are reused";
}

TEST_F(MusicScreens, TheListShowsEveryTrackOwnedOrLocked) {
    start(3);
    // Set before the list opens, so that row 0 is drawn as the current track.
    BGMLogic::_last_sound_id_ = id(0);
    openList();
    EXPECT_EQ(lastSound(), "percussion_positive_1");
    EXPECT_EQ(SoundSelectCanvas::getInstance()->nodeList.size(), tracks.size());
    // Owned and on the playlist: yellow filler, bright play button for the current track.
    EXPECT_TRUE(image(row(0) + "PlaylistButton/Filler")->color == (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(image(row(0) + "PlayButton")->color.a, 1.f);
    EXPECT_EQ(image(row(1) + "PlayButton")->color.a, SoundSelectCanvas::DIM_ALPHA);
    EXPECT_NEAR(need(row(0) + "Jacket")->transform().localPosition().x, SoundSelectCanvas::JACKET_IN_X, 0.5);
    // Locked: the lock text, no play button, a grey filler.
    EXPECT_TRUE(shown(row(4) + "LockedContainer"));
    EXPECT_EQ(text(row(4) + "LockedContainer/Label"), StringManager::get("MUSIC_LOCK"));
    EXPECT_FALSE(shown(row(4) + "PlayButton"));
    EXPECT_TRUE(image(row(4) + "PlaylistButton/Filler")->color == (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(shown(row(0) + "PurchaseContainer"));
    h.saveScreenshot("music_list_en");
}

TEST_F(MusicScreens, TheListInJapaneseFitsTheSameRows) {
    start(2, true);
    openList();
    // The expected text is written out instead of fetched through StringManager, so a lookup in
    // the wrong language cannot match itself.
    EXPECT_EQ(text(row(3) + "LockedContainer/Label"), "ボーナスゲームで手に入ります");
    h.saveScreenshot("music_list_ja");
}

TEST_F(MusicScreens, PlayingATrackLightsItsButtonAndDimsThePreviousOne) {
    start(3);
    BGMLogic::_last_sound_id_ = id(0);
    openList();
    ASSERT_TRUE(h.tapUI(row(2) + "PlayButton"));
    EXPECT_EQ(BGMLogic::_last_sound_id_, id(2));
    EXPECT_EQ(image(row(2) + "PlayButton")->color.a, 1.f);
    EXPECT_EQ(image(row(0) + "PlayButton")->color.a, SoundSelectCanvas::DIM_ALPHA);
    h.step(2);
    EXPECT_TRUE(AudioService::Instance()->IsPlayingBGM());
    EXPECT_TRUE(image(std::string(FOOTER) + "CDMask/Jacket")->sprite()) << "the footer follows the new track";
}

TEST_F(MusicScreens, TheLastPlaylistTrackCannotLeaveThePlaylist) {
    start(2);
    openList();
    // Two tracks are on the playlist, so the first removal is allowed and leaves one.
    ASSERT_TRUE(h.tapUI(row(0) + "PlaylistButton"));
    EXPECT_EQ(SoundDataLogic::getSoundData(id(0))->playlist_status, SoundDataLogic::PLAYLIST_OFF);
    EXPECT_EQ(lastSound(), "percussion_negative_1");
    h.stepSeconds(1.1);
    EXPECT_NEAR(need(row(0) + "Jacket")->transform().localPosition().x, SoundSelectCanvas::JACKET_OUT_X, 0.5);
    // Track 1 is now the only one on the list.
    ASSERT_TRUE(h.tapUI(row(1) + "PlaylistButton"));
    EXPECT_EQ(SoundDataLogic::getSoundData(id(1))->playlist_status, SoundDataLogic::PLAYLIST_ON);
    EXPECT_EQ(lastSound(), "scratch_1") << "the track is still on the playlist";
    EXPECT_EQ(SoundDataLogic::getPlayListSoundIds(), std::vector<int32_t>{id(1)});
    // A locked track has nothing to toggle.
    SoundSelectCanvas::getInstance()->togglePlaylist(id(4));
    EXPECT_FALSE(SoundDataLogic::getSoundData(id(4)));
    h.saveScreenshot("music_list_toggled");
}

TEST_F(MusicScreens, ClosingWithTheCloseButtonSavesAndFromTheJacketDoesNot) {
    start(3);
    openList();
    ASSERT_TRUE(h.tapUI(row(1) + "PlaylistButton"));
    ASSERT_TRUE(h.tapUI(std::string(FOOTER) + "CDMask/Jacket"));
    EXPECT_FALSE(SoundSelectCanvas::getInstance()->isShowing());
    EXPECT_EQ(lastSound(), "percussion_negative_1");
    ASSERT_TRUE(h.loadScene("Game"));
    h.step(2);
    // The whole record is gone, not just the toggle, because start added the tracks in memory
    // only. They are therefore added again below.
    EXPECT_FALSE(SoundDataLogic::getSoundData(id(1))) << "nothing was saved";

    for (size_t i = 0; i < 3; ++i) SoundDataLogic::addSoundData(id(i));
    openList();
    ASSERT_TRUE(h.tapUI(row(1) + "PlaylistButton"));
    ASSERT_TRUE(h.tapUI("SoundSelectCanvas/Window/CloseButton"));
    EXPECT_FALSE(SoundSelectCanvas::getInstance()->isShowing());
    ASSERT_TRUE(h.loadScene("Game"));
    h.step(2);
    // After the close button both facts survive the reload: the track is owned, and it is off the
    // playlist.
    ASSERT_TRUE(SoundDataLogic::getSoundData(id(1)));
    EXPECT_EQ(SoundDataLogic::getSoundData(id(1))->playlist_status, SoundDataLogic::PLAYLIST_OFF);
}
