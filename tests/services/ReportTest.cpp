/*
 * Checks what the game reports to the outside, analytics events over GET and chat messages over
 * POST, by running the real senders against HTTP servers on the local machine. Settings point the
 * senders at those servers, a call such as AnalyticsLogic::eventInstall() or SlackLogic::info()
 * starts a transfer, and stepping frames carries it to its end. The tests then compare what the
 * server received, what was logged and whether callbacks ran. Settings, the clock and the player's
 * records are shared state, so the fixture sets them before each test and a test changes them
 * before it sends.
 */
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/StatsService.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing/LoopbackServer.h"
#include "services/AnalyticsLogic.h"
#include "services/AppDefine.h"
#include "services/FileLogger.h"
#include "services/SlackLogic.h"
#include "services/SlackPusher.h"
#include "services/WexoAnalytics.h"

using namespace Quillory;

namespace {

// Thirty-two hex digits, of which the chat messages show the first seven, 0123456, while analytics
// queries carry the whole value.
const std::string UID = "0123456789abcdef0123456789abcdef";

// The reverse of the form encoding, written out here so that the test does not lean on it.
std::string formDecode(const std::string& s) {
    // Works byte by byte, so a UTF-8 character sent as several %XX groups comes back whole:
    // "a+b%26" gives "a b&". A % without two characters after it is copied as it stands, and
    // std::stoi throws if the two are not hex.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += s[i];
    }
    return out;
}

// Adds a loopback server, a fixed clock and short web timeouts to the headless scene. GoogleTest
// builds a new fixture object for each test, so requests counted on the server belong to the
// running test alone.
class ReportTest : public ServicesFixture {
public:
    engine::LoopbackServer server;

    void SetUp() override {
        // The base goes first because it resets the settings and loads the player's records; run
        // later, it would undo the values set below.
        ServicesFixture::SetUp();
        // A fixed noon gives the statistics a known install date, 2024/05/01. Waiting loops here
        // use steady_clock instead, since this clock stands still.
        engine::Clock::set(engine::DateTime::fromCivil(2024, 5, 1, 12, 0, 0));
        auto db = DatabaseManager::i();
        db->playerData->uid = UID;
        engine::Settings::set("web.connect_timeout", "0.3");
        // Short enough that a host which does not answer is given up well inside the 3 seconds
        // settle() allows.
        engine::Settings::set("web.timeout", "0.6");
        server.reply("/app/api/product.php", 200, R"({"result":"ok"})");
        // The reply text is a marker: finding chat-accepted in the log shows that the answer came
        // back, not just that the message went out.
        server.reply("/services/T0/B0/SECRETTOKEN", 200, "chat-accepted", "text/plain");
        engine::Settings::set("analytics.url", server.url("/app/api/product.php"));
    }
    void TearDown() override {
        // The clock is set for the whole process, so the fixed time would otherwise carry over
        // into later tests.
        engine::Clock::useSystemTime();
        ServicesFixture::TearDown();
    }

    std::string webhook() const { return server.url("/services/T0/B0/SECRETTOKEN"); }
    // Frames until every transfer has ended, with a cap on real time.
    void settle(double maxSeconds = 3) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        // The frame comes before the test of the condition, so at least one runs even when nothing
        // is in flight yet. Reaching the time cap is no failure in itself; the caller's own checks
        // have to notice a transfer that is still open.
        do {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (engine::WebRequestSystem::get().inFlight() > 0 && std::chrono::steady_clock::now() < until);
        h.step(2);
    }
    // Steps frames until the server holds this many unanswered requests, so a test can act while a
    // transfer is surely under way. Call server.hold() first. The ASSERT needs a void function
    // and, when it fails, leaves this helper but not the calling test.
    void waitForHeld(int count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (server.held() < count && std::chrono::steady_clock::now() < until) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.held(), count);
    }
    static std::string logFile() {
        // A file that cannot be opened gives an empty string, so a test for missing text should
        // first find something that must be there.
        std::ifstream in(engine::DataFolder::path() / "Logs" / "quillory.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ReportTest, AnalyticsEventsSendTheExactQuery) {
    AnalyticsLogic::eventInstall();
    AnalyticsLogic::eventArtClear(12);
    AnalyticsLogic::eventWorldClear(3);
    settle();
    auto got = server.requests();
    // The count is checked before the targets go into a set, which would hide a duplicate. The set
    // is used because three transfers in flight together need not arrive in the order they were
    // sent.
    ASSERT_EQ(got.size(), 3u);
    std::set<std::string> targets;
    for (auto& r : got) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_TRUE(r.body.empty());
        targets.insert(r.target);
    }
    const std::string base = "/app/api/product.php?mode=event&app_id=plinkhaven&user_uid=" + UID;
    EXPECT_EQ(targets, (std::set<std::string>{base + "&label=INSTALL&value=1", base + "&label=ART_CLEAR&value=12",
                                              base + "&label=WORLD_CLEAR&value=3"}));
    EXPECT_TRUE(h.warnings().empty());
}

TEST_F(ReportTest, ScoreQueryAndTheParsedReply) {
    nlohmann::json reply;
    // The callback writes to a local by reference, so settle() has to run before reply is read.
    // Without a callback reply stays null, and the lookup below then gives null and fails the
    // comparison without throwing.
    WexoAnalytics::getInstance()->sendScore(UID, "BEST", 77, [&](const nlohmann::json& j) { reply = j; });
    settle();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target,
              "/app/api/product.php?mode=score&app_id=plinkhaven&user_uid=" + UID + "&label=BEST&score=77");
    EXPECT_EQ(reply["result"], "ok");
}

TEST_F(ReportTest, AnalyticsValuesFromATamperedSaveCannotAddParameters) {
    // Unescaped, this user id would end at ab and bring in a label of its own ahead of the real
    // one. eventUrl() only builds the address, so no frames are needed.
    EXPECT_EQ(WexoAnalytics::getInstance()->eventUrl("ab&label=X", "ART_CLEAR", 1),
              server.url("/app/api/product.php") + "?mode=event&app_id=plinkhaven&user_uid=ab%26label%3DX&label=ART_CLEAR&value=1");
}

// A value goes into the query with the unreserved characters as they are and every other byte
// as %XX, so none can end it, add a parameter or start a fragment.
TEST_F(ReportTest, AnalyticsQueryValuesAreEscapedByteForByte) {
    struct Case {
        std::string value, inQuery;
    };
    // Escaping goes by UTF-8 byte, not by character: é is two bytes and gives two groups, and 日本
    // is six bytes and gives six. A plus sign has to become %2B, because form decoding would read
    // a bare one as a space.
    const std::vector<Case> cases = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"&", "%26"},
        {"=", "%3D"},
        {"?", "%3F"},
        {"#", "%23"},
        {"/", "%2F"},
        {" ", "%20"},
        {"+%", "%2B%25"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    const std::string base = server.url("/app/api/product.php") + "?mode=event&app_id=plinkhaven&user_uid=";
    for (const auto& c : cases)
        EXPECT_EQ(WexoAnalytics::getInstance()->eventUrl(c.value, "ART_CLEAR", 1), base + c.inQuery + "&label=ART_CLEAR&value=1")
            << c.value;
}

TEST_F(ReportTest, AnalyticsRequestOutlivesASceneChange) {
    server.hold();
    int replies = 0;
    WexoAnalytics::getInstance()->sendEvent(UID, "ART_CLEAR", 5, [&](const nlohmann::json&) { ++replies; });
    waitForHeld(1);
    // The scene goes while the server still holds the request, and a new one is built before the
    // answer is let go. Exactly one reply then shows that the callback was neither lost with the
    // scene nor run twice.
    engine::World::get().unloadScene();
    buildCamera();
    server.release();
    settle();
    EXPECT_EQ(replies, 1);
}

TEST_F(ReportTest, AnalyticsFailuresAreWarningsAndSkipTheCallback) {
    server.reply("/bad", 503, "down", "text/plain");
    server.reply("/html", 200, "<html>", "text/html");
    // Three different failures: an error status, a good status with a body that does not parse,
    // and a port that refuses the connection.
    struct Case {
        std::string url;
        std::string warning;
    } cases[] = {
        {server.url("/bad"), "HTTP error 503"},
        {server.url("/html"), "Analytics reply is not JSON"},
        {"http://127.0.0.1:" + std::to_string(engine::refusingPort()) + "/app/api/product.php", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        auto analytics = WexoAnalytics::getInstance();
        analytics->api_url = c.url;
        int calls = 0;
        analytics->sendEvent(UID, "INSTALL", 1, [&](const nlohmann::json&) { ++calls; });
        settle();
        EXPECT_EQ(calls, 0) << c.url;
        ASSERT_FALSE(h.warnings().empty()) << c.url;
        EXPECT_NE(h.warnings().back().find(c.warning), std::string::npos) << h.warnings().back();
    }
}

TEST_F(ReportTest, SilentAnalyticsEndpointEndsAtItsTimeoutWhileFramesStep) {
    engine::SilentServer silent;
    WexoAnalytics::getInstance()->api_url = silent.url("/app/api/product.php");
    AnalyticsLogic::eventInstall();
    // Thirty frames pass and the transfer is still open, so stepping does not wait for the
    // network. They have to fit within the 0.6 second timeout in real time.
    h.step(30);
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 1u);
    settle();
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 0u);
    EXPECT_TRUE(h.logged("timed out after"));
}

TEST_F(ReportTest, ChatFormBodyIsExact) {
    engine::Settings::set("slack_push_url", webhook());
    SlackLogic::push("a b\n\"c\"&日本");
    settle();
    ASSERT_EQ(server.requests().size(), 1u);
    auto r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/services/T0/B0/SECRETTOKEN");
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    // Two encodings lie on top of each other. JSON first turns the newline into \n and each quote
    // into \", then form encoding turns the backslash into %5C, the quote into %22 and the space
    // into +. The ampersand becomes %26 and so cannot end the payload field.
    EXPECT_EQ(r.body, "payload=%7B%22text%22%3A%22a+b%5Cn%5C%22c%5C%22%26%E6%97%A5%E6%9C%AC%22%7D");
    EXPECT_TRUE(h.logged("chat-accepted"));
}

TEST_F(ReportTest, InfoReportCarriesTheStatistics) {
    auto db = DatabaseManager::i();
    StatsService::getInstance()->init();
    // The figures are set after init() and chosen to show the formatting: 3900 seconds is 1 hour
    // and 5 minutes, shown as 01:05, and 1234 coins are shown as 1.23k.
    db->playerStatsData->play_time = 3900;
    db->playerStatsData->reward_coin_count = 1;
    db->playerTicketData->amount = 2;
    db->playerCoinData->amount = 1234;
    EXPECT_EQ(SlackLogic::infoMessage("BOOT."),
              "[INFO] [0123456][Linux]BOOT.\n"
              "STATS_DATA:: インストール 2024/05/01、ログイン日数 1、プレイ時間 01:05 チケット 2、コイン 1.23k 金 0、銀 0、銅 0 "
              "ワールドクリア 0 CD 0 チケットリワード 0、コインリワード 1、エラー 0 ");
    EXPECT_EQ(SlackLogic::warningMessage("odd"), "[WARNING][0123456]odd");

    db->playerStatsData->createdAt.reset();
    // A missing creation date leaves its place empty and the rest of the line intact. rfind with
    // position 0 tests whether the text starts this way.
    EXPECT_EQ(SlackLogic::getStatsMessage().rfind("STATS_DATA:: インストール 、ログイン日数 1、", 0), 0u);

    engine::Settings::set("slack_push_url", webhook());
    SlackLogic::info("PUZZLE_START.art_id=3");
    settle();
    ASSERT_EQ(server.requests().size(), 1u);
    auto body = server.requests()[0].body;
    ASSERT_EQ(body.rfind("payload=", 0), 0u);
    // The 8 characters dropped are "payload=". The expected text is built again after sending, so
    // this also relies on the statistics staying the same in between.
    auto text = nlohmann::json::parse(formDecode(body.substr(8)))["text"].get<std::string>();
    EXPECT_EQ(text, SlackLogic::infoMessage("PUZZLE_START.art_id=3"));
}

// Gold, silver and bronze counted from the best ranks of the arts, each in its own place.
TEST_F(ReportTest, InfoStatisticsCountEachMedalInItsPlace) {
    StatsService::getInstance()->init();
    // Rank 3 counts as gold, 2 as silver, 1 as bronze and 0 as no medal. The counts 3, 2 and 1 all
    // differ, so two swapped places would show.
    const std::vector<std::pair<int32_t, int32_t>> bestRanks = {{1, 3}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 1}, {7, 0}};
    for (auto [art_id, rank] : bestRanks) {
        ArtDataLogic::addArtData(art_id);
        ArtDataLogic::updateHighScore(art_id, rank);
    }
    const std::string stats = SlackLogic::getStatsMessage();
    EXPECT_NE(stats.find(" 金 3、銀 2、銅 1 "), std::string::npos) << stats;
}

TEST_F(ReportTest, NoWebhookLogsAndSendsNothing) {
    SlackLogic::info("TUTORIAL_START");
    // No webhook is set after the fixture's reset. Frames still run, so a request sent by mistake
    // would have its chance to reach the server.
    settle();
    EXPECT_TRUE(h.logged("urlが未指定です。initしてください"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 0u);
}

// A report sent just before a scene change (the tutorial's finish has 0.2 s before the lobby
// loads) used to be cut off with its pusher; against a slow host it still arrives and its reply
// is logged, while the pusher itself goes with its scene.
TEST_F(ReportTest, AChatReportOutlivesItsSceneAgainstASlowHost) {
    // The fixture's 0.6 seconds could end the held transfer before the server is released.
    engine::Settings::set("web.timeout", "5");
    engine::Settings::set("slack_push_url", webhook());
    server.hold();
    SlackLogic::info("TUTORIAL_FINISH");
    waitForHeld(1);
    engine::World::get().unloadScene();
    buildCamera();
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 1u) << "the report was dropped with its scene";
    // The host answers well after the lobby has started.
    h.step(30);
    server.release();
    settle();
    EXPECT_TRUE(h.logged("chat-accepted"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(formDecode(server.requests()[0].body).find("TUTORIAL_FINISH"), std::string::npos);
    EXPECT_FALSE(SlackPusher::getInstance()->url.size()) << "a new scene has a new pusher";
}

// At the program's end a report still in flight gets up to a second, and no longer.
TEST_F(ReportTest, ReportsInFlightAtTheEndGetASecondToFinish) {
    engine::Settings::set("web.timeout", "5");
    engine::Settings::set("slack_push_url", webhook());
    server.hold();
    SlackLogic::info("PUZZLE_CLEAR.art_id=4");
    waitForHeld(1);
    // finishInFlight() blocks this thread, so another one has to release the server, 300 ms into
    // the grace period. Keep the check before join() an EXPECT: an ASSERT would return with the
    // thread still joinable, and its destructor would end the program.
    std::thread answer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.release();
    });
    EXPECT_EQ(engine::WebRequestSystem::get().finishInFlight(engine::Application::QUIT_GRACE_SECONDS), 0u);
    answer.join();
    EXPECT_TRUE(h.logged("chat-accepted"));
    // A host that never answers is given up on.
    engine::SilentServer silent;
    engine::Settings::set("slack_push_url", silent.url("/services/T0/B0/SECRETTOKEN"));
    SlackLogic::info("PUZZLE_CLEAR.art_id=5");
    h.step();
    auto start = std::chrono::steady_clock::now();
    // The result is the number of transfers left unfinished, 0 above and 1 here; afterwards
    // nothing is in flight any more.
    EXPECT_EQ(engine::WebRequestSystem::get().finishInFlight(engine::Application::QUIT_GRACE_SECONDS), 1u);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    // The lower bound leaves some slack below the one second of grace. The upper bound lies under
    // the 5 second web timeout, which shows that the grace period ended the wait.
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 0u);
}

TEST_F(ReportTest, WebhookAddressNeverReachesTheLog) {
    engine::SilentServer silent;
    const std::string refused = "http://127.0.0.1:" + std::to_string(engine::refusingPort()) + "/services/T0/B0/SECRETTOKEN";
    server.reply("/services/T0/B0/SECRETTOKEN", 404, "no_service", "text/plain");
    // Each address has the token in its path and fails in its own way: a 404, a refused connection
    // and a timeout. settle() lets one transfer end before the setting changes for the next.
    for (const std::string& url : {webhook(), refused, silent.url("/services/T0/B0/SECRETTOKEN")}) {
        engine::Settings::set("slack_push_url", url);
        SlackLogic::info("BOOT.");
        settle();
    }
    EXPECT_TRUE(h.logged("HTTP error 404"));
    EXPECT_TRUE(h.logged("timed out after"));
    std::string log = logFile();
    // Finding the 404 first proves that the log was written and read; an empty text would pass the
    // next check without showing anything.
    EXPECT_NE(log.find("HTTP error 404"), std::string::npos);
    EXPECT_EQ(log.find("SECRETTOKEN"), std::string::npos);
    for (const auto& w : h.warnings()) EXPECT_EQ(w.find("SECRETTOKEN"), std::string::npos) << w;
}

TEST_F(ReportTest, FileLoggerReplacesTheFileUnderLogs) {
    FileLogger::writeFile("first", "report.txt");
    FileLogger::writeFile("second", "report.txt");
    std::ifstream in(engine::DataFolder::path() / "Logs" / "report.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "second");
    // Taken from Logs, this name would land one folder up in the data folder, which is where the
    // next line looks for it.
    FileLogger::writeFile("x", "../escape.txt");
    EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::path() / "escape.txt"));
    EXPECT_TRUE(h.logged("FileLogger"));
}

}  // namespace
