/*
 * Fills the lobby's header for one world: its name, how many of its artworks are cleared, and a
 * star. Names and totals come from the master data, progress from the player's records, and the
 * world last shown is remembered so that the header can be refreshed without an id.
 */
#include "lobby/LobbyHeaderCanvas.h"

#include <string>

#include "data/ArtDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screenkit/ScreenLookup.h"
#include "master/MasterLogic.h"

ENGINE_REGISTER_COMPONENT(Quillory::LobbyHeaderCanvas, "LobbyHeaderCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

void LobbyHeaderCanvas::init() { hide(); }

void LobbyHeaderCanvas::show(int32_t id) {
    // Stored before the window check, so a later show() without an id repeats this world.
    world_id = id;
    auto header = window();
    if (!header) return;
    header->setActive(true);
    auto info = ScreenLookup::object(header, "WorldInfoContainer");
    auto world = MasterLogic::getWorldMaster(id);
    if (!world) Log::warning("Lobby header: no world " + std::to_string(id) + " in the master");
    ScreenLookup::setText(info, "Label", world ? world->world_name : std::string());

    int cleared = 0;
    for (const auto& art : ArtDataLogic::getArtDataList(id))
        if (art && art->status == ArtDataLogic::STATUS_CLEARED) ++cleared;
    int total = int(MasterLogic::getArtMasterList(id).size());
    ScreenLookup::setText(info, "MeterContainer/Label", std::to_string(cleared) + " / " + std::to_string(total));
    // With 3 of 12 cleared the label reads "3 / 12" and the bar fills to 0.25; a world without
    // artworks gets 0 instead of a division by zero.
    if (auto value = ScreenLookup::image(info, "MeterContainer/Frame/Value"))
        value->setFillAmount(total > 0 ? float(cleared) / float(total) : 0.f);
    auto record = WorldDataLogic::getWorldData(id);
    // The star follows the world's own clear flag, not the count above.
    ScreenLookup::setActive(info, "MeterContainer/Star", record && record->is_clear);
}

void LobbyHeaderCanvas::show() {
    // Does nothing until a positive id has been shown.
    if (world_id > 0) show(world_id);
}

}  // namespace Quillory
