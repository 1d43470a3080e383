// Web requests and the frame loop: what 20 transfers in flight cost a headless frame, the
// poll's own share of it, and the longest frame while a server holds every request unanswered.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSummary.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackServer.h"

namespace {

constexpr int kRequests = 20;

void quietLog() {
    Log::setSink(nullptr, nullptr);
}

// Sends kRequests GETs that the silent server accepts and never answers, with timeouts far
// beyond the benchmark's length.
std::vector<std::shared_ptr<engine::WebRequest>> holdRequests(const engine::SilentServer& server) {
    std::vector<std::shared_ptr<engine::WebRequest>> out;
    for (int i = 0; i < kRequests; ++i) {
        auto r = engine::WebRequest::get(server.url("/app/api/product.php?value=" + std::to_string(i)));
        r->setTimeouts(120, 600);
        r->sendForProcess();
        out.push_back(r);
    }
    return out;
}

void BM_FrameNoRequests(benchmark::State& state) {
    engine::Harness h;
    quietLog();
    h.step(5);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_FrameNoRequests)->Unit(benchmark::kMicrosecond);

void BM_Frame20RequestsInFlight(benchmark::State& state) {
    engine::Harness h;
    quietLog();
    engine::SilentServer server;
    auto requests = holdRequests(server);
    h.step(30);  // connections made, every transfer waiting for its reply
    for (auto _ : state) h.step();
    state.counters["in_flight"] = double(engine::WebRequestSystem::get().inFlight());
    for (auto& r : requests) r->abort();
}
BENCHMARK(BM_Frame20RequestsInFlight)->Unit(benchmark::kMicrosecond);

// The poll alone, as the frame loop runs it once a frame.
void BM_Poll20RequestsInFlight(benchmark::State& state) {
    engine::Harness h;
    quietLog();
    engine::SilentServer server;
    auto requests = holdRequests(server);
    h.step(30);
    for (auto _ : state) engine::WebRequestSystem::get().poll();
    state.counters["in_flight"] = double(engine::WebRequestSystem::get().inFlight());
    for (auto& r : requests) r->abort();
}
BENCHMARK(BM_Poll20RequestsInFlight)->Unit(benchmark::kMicrosecond);

// The same 20 held transfers on curl's multi interface called directly, polled as a frame
// would: the least a program waiting on them without blocking can do each frame.
void BM_PlainCurlPoll20InFlight(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    engine::SilentServer server;
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> easy;
    for (int i = 0; i < kRequests; ++i) {
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, server.url("/app/api/product.php?value=" + std::to_string(i)).c_str());
        curl_easy_setopt(e, CURLOPT_TIMEOUT, 600L);
        curl_multi_add_handle(multi, e);
        easy.push_back(e);
    }
    int running = 0;
    for (int i = 0; i < 30; ++i) curl_multi_perform(multi, &running);
    for (auto _ : state) {
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (curl_multi_info_read(multi, &queued)) {}
    }
    state.counters["in_flight"] = double(running);
    for (CURL* e : easy) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
    }
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_PlainCurlPoll20InFlight)->Unit(benchmark::kMicrosecond);

// Real time of the longest frame while the server holds 20 requests, from the moment they
// are sent (connecting included). No frame may wait on the network.
void BM_LongestFrameWhileServerHolds(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Harness h;
        quietLog();
        engine::LoopbackServer server;
        server.reply("/held", 200, "{}");
        server.hold();
        state.ResumeTiming();
        std::vector<std::shared_ptr<engine::WebRequest>> requests;
        for (int i = 0; i < kRequests; ++i) {
            auto r = engine::WebRequest::get(server.url("/held"));
            r->setTimeouts(120, 600);
            r->sendForProcess();
            requests.push_back(r);
        }
        for (int frame = 0; frame < 120; ++frame) {
            auto start = std::chrono::steady_clock::now();
            h.step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        for (auto& r : requests) r->abort();
        server.release();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameWhileServerHolds)->Unit(benchmark::kMillisecond)->Iterations(3);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto reporter = summaryReporter("web requests per frame, 20 in flight", "BM_Poll20RequestsInFlight",
                                    "BM_PlainCurlPoll20InFlight", "us");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
