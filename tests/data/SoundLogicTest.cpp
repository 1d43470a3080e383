/*
 * Checks which track plays next and which one is won next. getRandom steps through a playlist from
 * the remembered track id, and setBGM is the call that changes that id. The playlist itself comes
 * from the owned sound records that are switched on. The remembered id and the random generator
 * are global, so the tests that depend on them set them first.
 */
#include <set>

#include "DataTest.h"
#include "data/BGMLogic.h"
#include "data/SoundDataLogic.h"
#include "engine/core/Random.h"

using namespace Quillory;

using SoundLogic = DataTest;

TEST_F(SoundLogic, ThePlaylistRotatesFromTheRememberedTrack) {
    const std::vector<int32_t> playlist{3, 5, 9};
    // Each pair is the last track and the expected next one. 9 is at the end and wraps to 3; 4 is
    // not in the list, so play starts at the front.
    const std::pair<int32_t, int32_t> cases[] = {{5, 9}, {9, 3}, {3, 5}, {4, 3}};
    for (auto [last, next] : cases) {
        BGMLogic::_last_sound_id_ = last;
        EXPECT_EQ(BGMLogic::getRandom(playlist), next) << last;
    }
    // With 0 remembered the pick is random. Even picks would miss one of three tracks in 60 draws
    // less than once in a billion runs.
    BGMLogic::_last_sound_id_ = 0;
    std::set<int32_t> seen;
    for (int i = 0; i < 60; ++i) seen.insert(BGMLogic::getRandom(playlist));
    EXPECT_EQ(seen, (std::set<int32_t>{3, 5, 9}));
    EXPECT_EQ(BGMLogic::getCurrentSoundId(), 0) << "getRandom does not remember its pick";
    EXPECT_EQ(BGMLogic::getRandom({}), -1);
    BGMLogic::setBGM(5);
    EXPECT_EQ(BGMLogic::getCurrentSoundId(), 5);
}

TEST_F(SoundLogic, EveryPickDrawsOnceFromTheGlobalGenerator) {
    for (const auto& list : {std::vector<int32_t>{}, std::vector<int32_t>{4}, std::vector<int32_t>{3, 5, 9}}) {
        // With 5 remembered, the last list has a fixed answer and the empty one has nothing to
        // choose, yet each call must use up one random value. Seeded sequences then stay in step
        // whatever the playlist holds.
        BGMLogic::_last_sound_id_ = 5;
        engine::Random::initState(11);
        BGMLogic::getRandom(list);
        auto after = engine::Random::state();
        engine::Random::initState(11);
        engine::Random::value();
        EXPECT_EQ(after, engine::Random::state()) << list.size();
    }
}

TEST_F(SoundLogic, TheNextTrackToWinFollowsTheSortOrder) {
    startScene();
    // Tracks 1 and 2 are given (world_clear_count 0); 10, 11, 12 are won, sorted 3, 4, 5 but
    // listed in the table as 12, 11, 10, so table order would name 12.
    useMasters({}, {{1, 0, 1}, {2, 0, 2}, {12, 1, 5}, {11, 1, 4}, {10, 1, 3}});
    EXPECT_EQ(SoundDataLogic::getGettableNextSoundId(), 1);
    SoundDataLogic::addSoundData(1);
    SoundDataLogic::addSoundData(2);
    // Track 11 is won out of turn, so the search must return to the gap at 10 instead of going on
    // from the latest win.
    SoundDataLogic::addSoundData(11);
    EXPECT_EQ(SoundDataLogic::getGettableNextSoundId(), 10) << "sort 3 before the won sort 4";
    SoundDataLogic::addSoundData(10);
    SoundDataLogic::addSoundData(12);
    EXPECT_EQ(SoundDataLogic::getGettableNextSoundId(), 0);
}

TEST_F(SoundLogic, NewTracksJoinThePlaylistAtItsEnd) {
    startScene();
    SoundDataLogic::addSoundData(4);
    SoundDataLogic::addSoundData(2);
    SoundDataLogic::addSoundData(8);
    SoundDataLogic::updatePlaylistStatus(2, SoundDataLogic::PLAYLIST_OFF);
    EXPECT_EQ(SoundDataLogic::getPlayListSoundIds(), (std::vector<int32_t>{4, 8}));
    SoundDataLogic::addSoundData(6);
    EXPECT_EQ(SoundDataLogic::getSoundData(6)->playlist_status, SoundDataLogic::PLAYLIST_ON);
    EXPECT_EQ(SoundDataLogic::getPlayListSoundIds(), (std::vector<int32_t>{4, 8, 6}));
    // Track 2 is off the playlist but keeps its record, so four records stand beside three
    // playlist entries.
    EXPECT_EQ(SoundDataLogic::getSoundDataList().size(), 4u);
    EXPECT_FALSE(SoundDataLogic::getSoundData(99));
    SoundDataLogic::updatePlaylistStatus(99, SoundDataLogic::PLAYLIST_ON);
    EXPECT_FALSE(SoundDataLogic::getSoundData(99));
}
