/*
 * Builds information and warning messages about the current player and sends them through
 * SlackPusher. An information message names the platform and ends with a summary of the
 * statistics; a warning has just the player's id and the text. In both, the uid appears in the
 * form toOpenUid gives it.
 */
#include "services/SlackLogic.h"

#include <cstdio>

#include "data/DatetimeLogic.h"
#include "data/PlayerDataLogic.h"
#include "data/StatsService.h"
#include "data/UnitLogic.h"
#include "engine/platform/Device.h"
#include "services/AppDefine.h"
#include "services/SlackPusher.h"

namespace Quillory {

namespace {

// The desktop's short date form.
std::string shortDate(const engine::DateTime& d) {
    char buf[32];
    // Pads with zeros to a fixed width: 5 March 2024 gives "2024/03/05".
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year(), d.month(), d.day());
    return buf;
}

}  // namespace

std::string SlackLogic::infoMessage(const std::string& txt) {
    return "[INFO] [" + PlayerDataLogic::toOpenUid(PlayerDataLogic::getUid()) + "][" + engine::Device::platformName() + "]" + txt +
           "\n" + getStatsMessage();
}

std::string SlackLogic::warningMessage(const std::string& txt) {
    // Starts from a std::string because + cannot join two string literals.
    return std::string("[WARNING]") + "[" + PlayerDataLogic::toOpenUid(PlayerDataLogic::getUid()) + "]" + txt;
}

void SlackLogic::info(const std::string& txt) { push(infoMessage(txt)); }

void SlackLogic::warning(const std::string& txt) { push(warningMessage(txt)); }

std::string SlackLogic::getStatsMessage() {
    auto service = StatsService::getInstance();
    auto stats = service->getStatsData();
    // Default values stand in when there is no statistics record, so the summary is still built.
    // `s` may refer to this object, so it has to live as long as `s` does.
    PlayerStatsData none;
    const PlayerStatsData& s = stats ? *stats : none;
    auto n = [](auto v) { return std::to_string(v); };
    std::string m = "STATS_DATA:: ";
    // Without a creation date the label is followed by empty text.
    m += "インストール " + (s.createdAt ? shortDate(*s.createdAt) : std::string());
    m += "、ログイン日数 " + n(s.login_count);
    m += "、プレイ時間 " + DatetimeLogic::toStr(s.play_time) + " ";
    // Tickets are written as a plain number, coins in the form UnitLogic::toUnit gives.
    m += "チケット " + n(service->getTicketAmount()) + "、コイン " + UnitLogic::toUnit(service->getCoinAmount()) + " ";
    m += "金 " + n(service->getArtGoldCount()) + "、銀 " + n(service->getArtSilverCount()) + "、銅 " + n(service->getArtBronzeCount()) + " ";
    m += "ワールドクリア " + n(service->getWorldClearCount()) + " ";
    m += "CD " + n(service->getHaveSoundCount()) + " ";
    m += "チケットリワード " + n(s.reward_ticket_count) + "、コインリワード " + n(s.reward_coin_count) + "、エラー " +
         n(s.reward_error_count) + " ";
    return m;
}

void SlackLogic::push(const std::string& message) {
    auto pusher = SlackPusher::getInstance();
    // Set again before each push, so the address comes from the settings as they are now.
    pusher->url = AppDefine::SLACK_PUSH_URL();
    pusher->push(message);
}

}  // namespace Quillory
