#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackServer.h"

using engine::WebRequest;

namespace {

class WebRequestTest : public ::testing::Test {
public:
    engine::Harness h;
    engine::LoopbackServer server;

    void TearDown() override { engine::Settings::reset(); }

    // Steps frames until the request ends; real time is capped so that a broken test fails
    // instead of hanging.
    int stepUntilDone(const WebRequest& r, double maxSeconds = 5) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        int frames = 0;
        while (!r.isDone() && std::chrono::steady_clock::now() < until) {
            h.step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    std::string logText() {
        std::ifstream in(engine::DataFolder::path() / "Logs" / "quillory.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(WebRequestTest, GetHandsTheReplyTextToItsOwnerOnTheFrameLoop) {
    server.reply("/app/api/product.php", 200, R"({"ok":true})");
    auto owner = engine::GameObject::create("OWNER");
    auto r = WebRequest::get(server.url("/app/api/product.php?mode=event&value=3"));
    int calls = 0;
    std::string seen;
    r->send(owner, [&](const WebRequest& done) {
        ++calls;
        seen = done.text();
    });
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(calls, 0);
    stepUntilDone(*r);
    EXPECT_EQ(r->result(), WebRequest::Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, R"({"ok":true})");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/app/api/product.php?mode=event&value=3");
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 0u);
}

TEST_F(WebRequestTest, PostSendsAUrlEncodedForm) {
    server.reply("/hook", 200, "ok", "text/plain");
    auto r = WebRequest::post(server.url("/hook"), {{"payload", R"({"text":"a b&c=d/é"})"}});
    r->sendForProcess();
    stepUntilDone(*r);
    ASSERT_EQ(server.requests().size(), 1u);
    auto got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got.body, "payload=%7B%22text%22%3A%22a+b%26c%3Dd%2F%C3%A9%22%7D");
    EXPECT_EQ(r->text(), "ok");
}

TEST_F(WebRequestTest, FormEncoding) {
    struct Case {
        WebRequest::Form form;
        std::string body;
    } cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"a", "x y"}, {"b", "*-._~"}}, "a=x+y&b=*-._%7E"},
        {{{"k=", "+%\n"}}, "k%3D=%2B%25%0A"},
        {{{"ja", "日"}}, "ja=%E6%97%A5"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebRequest::encodeForm(c.form), c.body);
}

TEST_F(WebRequestTest, HttpErrorStatusIsAnHttpErrorWithItsText) {
    server.reply("/broken", 500, "oops", "text/plain");
    auto r = WebRequest::get(server.url("/broken"));
    r->sendForProcess();
    stepUntilDone(*r);
    EXPECT_TRUE(r->isHttpError());
    EXPECT_FALSE(r->isNetworkError());
    EXPECT_EQ(r->responseCode(), 500);
    EXPECT_EQ(r->error(), "HTTP error 500");
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkErrorThatNamesOnlyTheHost) {
    std::string url = "http://127.0.0.1:" + std::to_string(engine::refusingPort()) + "/services/T000/B000/SECRETTOKEN";
    auto r = WebRequest::get(url);
    r->sendForProcess();
    stepUntilDone(*r);
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->timedOut());
    EXPECT_FALSE(r->error().empty());
    EXPECT_EQ(r->error().find("SECRETTOKEN"), std::string::npos);
    EXPECT_EQ(r->where(), "http://127.0.0.1:" + std::to_string(engine::refusingPort()));
}

TEST_F(WebRequestTest, SilentEndpointNeverBlocksAFrameAndEndsAtItsTimeout) {
    engine::SilentServer silent;
    engine::Settings::set("web.connect_timeout", "0.2");
    engine::Settings::set("web.timeout", "0.4");
    auto r = WebRequest::get(silent.url("/services/SECRETTOKEN"));
    int calls = 0;
    r->sendForProcess([&](const WebRequest&) { ++calls; });
    EXPECT_DOUBLE_EQ(r->totalTimeout(), 0.4);
    // Were a frame to wait for the reply, the transfer would already be over after these.
    h.step(20);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 1u);
    int frames = stepUntilDone(*r);
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_TRUE(r->timedOut());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.logged("Web request to " + r->where() + " timed out after"));
    EXPECT_EQ(logText().find("SECRETTOKEN"), std::string::npos);
}

// The desktop's transport keeps the time to connect apart, so its timeout line names both limits.
TEST_F(WebRequestTest, TimeoutLineNamesTheConnectAndTotalLimits) {
    engine::SilentServer silent;
    auto r = WebRequest::get(silent.url("/quiet"));
    r->setTimeouts(0.25, 0.3);
    r->sendForProcess();
    stepUntilDone(*r);
    EXPECT_TRUE(r->timedOut());
    EXPECT_TRUE(h.logged("s (limits: connect 0.25 s, total 0.3 s)")) << logText();
}

TEST_F(WebRequestTest, HeldReplyArrivesOnceTheServerLetsGo) {
    server.reply("/slow", 200, "late");
    server.hold();
    auto r = WebRequest::get(server.url("/slow"));
    r->setTimeouts(1, 5);
    r->sendForProcess();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (server.held() == 0 && std::chrono::steady_clock::now() < until) h.step();
    ASSERT_EQ(server.held(), 1);
    h.step(10);
    EXPECT_FALSE(r->isDone());
    server.release();
    stepUntilDone(*r);
    EXPECT_EQ(r->text(), "late");
}

TEST_F(WebRequestTest, TransferDiesWithItsOwnerAndWithItsScene) {
    server.reply("/x", 200, "x");
    server.hold();
    auto owner = engine::GameObject::create("OWNER");
    auto byObject = WebRequest::get(server.url("/x"));
    auto byScene = WebRequest::get(server.url("/x"));
    auto byProcess = WebRequest::get(server.url("/x"));
    int calls = 0;
    auto count = [&](const WebRequest&) { ++calls; };
    byObject->send(owner, count);
    auto component = engine::GameObject::create("SCENE_OWNER")->addComponent<engine::Component>();
    byScene->send(engine::Ref<engine::Object>(component.get()), count);
    byProcess->sendForProcess(count);
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 3u);

    engine::GameObject::destroy(owner);
    h.step(2);
    EXPECT_EQ(byObject->result(), WebRequest::Result::Aborted);
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 2u);
    engine::World::get().unloadScene();
    EXPECT_EQ(byScene->result(), WebRequest::Result::Aborted);
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 1u);

    server.release();
    stepUntilDone(*byProcess);
    EXPECT_EQ(byProcess->result(), WebRequest::Result::Success);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, AnOwnerAlreadyGoneSendsNothing) {
    auto owner = engine::GameObject::create("OWNER");
    engine::Ref<engine::Object> gone(owner.get());
    engine::World::get().unloadScene();
    auto r = WebRequest::get(server.url("/x"));
    r->send(gone);
    EXPECT_EQ(r->result(), WebRequest::Result::Aborted);
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 0u);
}

TEST_F(WebRequestTest, TimeoutsComeFromTheSettings) {
    auto r = WebRequest::get(server.url("/none"));
    r->sendForProcess();
    EXPECT_DOUBLE_EQ(r->connectTimeout(), 3);
    EXPECT_DOUBLE_EQ(r->totalTimeout(), 10);
    stepUntilDone(*r);
    EXPECT_TRUE(r->isHttpError());
    EXPECT_EQ(r->responseCode(), 404);
}

// The web library is opened when a request is first sent, by the name the setting gives; one
// that cannot be opened fails that request at once, with its callback and a log line, and the
// game carries on.
TEST_F(WebRequestTest, ARequestFailsCleanlyWhenTheWebLibraryCannotBeLoaded) {
    server.reply("/app/api/product.php", 200, "ok", "text/plain");
    engine::Settings::set("web.curl_library", "libquillory-no-such-curl.so.0");
    auto owner = engine::GameObject::create("OWNER");
    auto r = WebRequest::get(server.url("/app/api/product.php?secret=SECRETTOKEN"));
    int calls = 0;
    r->send(owner, [&](const WebRequest& done) {
        ++calls;
        EXPECT_TRUE(done.isNetworkError());
    });
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(r->timedOut());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(r->error().find("libquillory-no-such-curl.so.0"), std::string::npos) << r->error();
    EXPECT_EQ(engine::WebRequestSystem::get().inFlight(), 0u);
    h.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(server.requests().empty());
    std::string log = logText();
    EXPECT_NE(log.find("The web library libquillory-no-such-curl.so.0 could not be loaded"), std::string::npos) << log;
    // Without curl the address is still named by its scheme, host and port alone.
    EXPECT_EQ(r->where(), server.url(""));
    EXPECT_NE(log.find("Web request to " + server.url("") + " failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("SECRETTOKEN"), std::string::npos);

    // The next request, with the library back, goes out as ever.
    engine::Settings::unset("web.curl_library");
    auto again = WebRequest::get(server.url("/app/api/product.php"));
    again->sendForProcess();
    stepUntilDone(*again);
    EXPECT_EQ(again->result(), WebRequest::Result::Success);
    EXPECT_EQ(again->text(), "ok");
    EXPECT_EQ(server.requests().size(), 1u);
}

// Log lines of a request that found no web library name its address as curl would: scheme,
// host and port, never the user, password, path or query.
TEST_F(WebRequestTest, WithoutTheWebLibraryAnAddressIsNamedAsCurlNamesIt) {
    const std::vector<std::string> urls = {"https://user:PASSWORD@hooks.example.com/services/SECRETTOKEN?x=1",
                                           "http://127.0.0.1:8080/app/api/product.php?value=3#part",
                                           "https://example.com?q=SECRETTOKEN", "HTTP://example.com/"};
    std::vector<std::string> byCurl;
    for (const auto& url : urls) byCurl.push_back(WebRequest::get(url)->where());
    EXPECT_EQ(byCurl[0], "https://hooks.example.com:443");
    EXPECT_EQ(byCurl[1], "http://127.0.0.1:8080");
    engine::Settings::set("web.curl_library", "libquillory-no-such-curl.so.0");
    for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(WebRequest::get(urls[i])->where(), byCurl[i]) << urls[i];
    EXPECT_EQ(WebRequest::get("not an address")->where(), "(unreadable address)");
}

TEST_F(WebRequestTest, ALibraryThatIsNotLibcurlIsRefusedByName) {
    engine::Settings::set("web.curl_library", "libm.so.6");
    auto r = WebRequest::post(server.url("/hook"), {{"payload", "x"}});
    r->sendForProcess();
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_NE(r->error().find("libm.so.6"), std::string::npos) << r->error();
    EXPECT_NE(logText().find("The web library libm.so.6 has no curl_global_init"), std::string::npos) << logText();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebRequestTest, OnlyTheWebIsReachable) {
    auto r = WebRequest::get("file:///etc/passwd");
    r->sendForProcess();
    stepUntilDone(*r);
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_TRUE(r->text().empty());
}

}  // namespace

namespace {

TEST_F(WebRequestTest, OversizedReplyFailsAndKeepsNothing) {
    server.reply("/huge", 200, std::string(engine::WebRequestSystem::MAX_REPLY_BYTES + 1, 'x'), "text/plain");
    auto r = WebRequest::get(server.url("/huge"));
    r->sendForProcess();
    stepUntilDone(*r);
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_TRUE(r->text().empty());
    EXPECT_NE(r->error().find("larger than"), std::string::npos);
}

}  // namespace
