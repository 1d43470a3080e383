// Web requests and the frame loop: what 20 transfers in flight cost a headless frame, the
// poll's own share of it, and the longest frame while a server holds every request unanswered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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

BENCHMARK_MAIN();
