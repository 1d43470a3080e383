#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "master/ArtMaster.h"
#include "master/CSVRow.h"
#include "master/FrameMaster.h"
#include "master/SoundMaster.h"
#include "master/WorldMaster.h"

namespace Quillory {

// Holds the master tables of the current scene. Created on first use as "MASTER_MANAGER",
// which loads every table once; it dies with the scene, so each scene reads them afresh.
class MasterManager : public engine::Component {
public:
    static constexpr int32_t MAX_WORLD_ID = 24;
    static constexpr size_t WORLDS_PER_PAGE = 12;
    // Art ids from here up belong to the player's own pictures; a table row claiming one is
    // dropped, so the two kinds can never be mistaken for each other.
    static constexpr int32_t FIRST_PLAYER_ART_ID = 1'000'000'000;

    static engine::Ref<MasterManager> getInstance();
    // Reads "Masters/ArtMaster", "Masters/SoundMaster" and "Masters/FrameMaster" and derives
    // the worlds. A missing table, or one without a column it needs, stays empty with an
    // error in the log; a bad row is skipped with a warning.
    void load();

    std::vector<std::shared_ptr<WorldMaster>> worldMasterList;
    std::vector<std::shared_ptr<ArtMaster>> artMasterList;
    std::vector<std::shared_ptr<SoundMaster>> soundMasterList;
    std::vector<std::shared_ptr<FrameMaster>> frameMasterList;

    // The steps of load over rows already parsed, for tools and tests.
    static std::vector<std::shared_ptr<ArtMaster>> readArtMasterList(const std::vector<CSVRow>& rows);
    static std::vector<std::shared_ptr<WorldMaster>> makeWorldMasterList(const std::vector<std::shared_ptr<ArtMaster>>& arts);
    static std::vector<std::shared_ptr<SoundMaster>> readSoundMasterList(const std::vector<CSVRow>& rows);
    static std::vector<std::shared_ptr<FrameMaster>> readFrameMasterList(const std::vector<CSVRow>& rows);

    // Turns the tags of a description back into characters: "¥", "<br>" a line feed; "，",
    // "<comma>", "<c>" a comma; "<sc>" a semicolon; "<dq>" a double quote.
    static std::string deseriliazeTags(std::string text);

private:
    static inline engine::Ref<MasterManager> instance;
};

}  // namespace Quillory
