#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/KvsSaveWrapper.h"
#include "data/PlayerCoinDataLogic.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SaveFileStore.h"
#include "screenkit/DialogManager.h"
#include "master/StringManager.h"
#include "screenkit/SaveFailureNotice.h"
#include "tests/services/ServicesFixture.h"

using namespace Quillory;

namespace {

// A file-size limit below any save: every write of the save file fails as on a full disk.
struct FullDisk {
    FullDisk() {
        engine::AtomicFile::ignoreFileSizeSignal();
        ::getrlimit(RLIMIT_FSIZE, &before);
        lower();
    }
    ~FullDisk() { lift(); }
    void lower() {
        rlimit low{64, before.rlim_max};
        ok = ::setrlimit(RLIMIT_FSIZE, &low) == 0;
    }
    // Room again for a moment (a screenshot for people to look at).
    void lift() { ::setrlimit(RLIMIT_FSIZE, &before); }
    rlimit before{};
    bool ok = false;
};

class SaveFailureNoticeTest : public ServicesFixture {
public:
    void SetUp() override {
        ServicesFixture::SetUp();
        SaveFailureNotice::getInstance();
    }
    // Notices shown or waiting.
    int notices() {
        h.step();
        auto& list = DialogManager::getInsntace()->paramList;
        return int(std::count_if(list.begin(), list.end(),
                                 [](const auto& p) { return p->body == StringManager::get("SAVE_FAILED"); }));
    }
    int savedLines() {
        return int(std::count(h.lines().begin(), h.lines().end(), std::string("SAVED")));
    }
};

}  // namespace

TEST_F(SaveFailureNoticeTest, AFailedSaveTellsThePlayerOnceKeepsTheProgressAndSavesItAtTheNextSavePoint) {
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    ASSERT_EQ(savedLines(), 1);
    PlayerCoinDataLogic::attach(500);
    {
        FullDisk full;
        if (!full.ok) GTEST_SKIP() << "no file-size limit here";
        EXPECT_FALSE(DatabaseManager::i()->saveAll());
        EXPECT_EQ(savedLines(), 1) << "SAVED is written only once the file is on the disk";
        EXPECT_EQ(notices(), 1);
        h.step(10);
        full.lift();
        h.saveScreenshot("save_failed_notice");
        full.lower();
        EXPECT_FALSE(DatabaseManager::i()->saveAll());
        EXPECT_EQ(notices(), 1) << "told once, not at every save point";
        // The next scene starts from the progress that is still unsaved, not from the file.
        engine::World::get().unloadScene();
        DatabaseManager::i()->loadAll();
        DatabaseManager::i()->initializeDataList();
        EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 500);
    }
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    EXPECT_EQ(savedLines(), 2);
    engine::SaveFileStore onDisk(KvsSaveWrapper::getKvsFilePath());
    EXPECT_EQ(onDisk.getString("PlayerCoinData"), KvsSaveWrapper::serialize(DatabaseManager::i()->playerCoinData));
    // A later failure, after saves worked again, is told again.
    FullDisk full;
    EXPECT_FALSE(DatabaseManager::i()->saveAll());
    EXPECT_EQ(notices(), 1) << "the first notice went with its scene";
}
