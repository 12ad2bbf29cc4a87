// Bursts from the server that a single frame must absorb: a frame in which N tail pieces
// expire at once, and an opponent that jumps over N points outside the view in one step.
// Both should grow linearly with N (Google Benchmark's complexity report) and a frame of
// 100,000 expiring pieces should take well under 50 ms.
//
// For comparison in the same run, `expire/restartingWalk` ages the same tail the way the
// client once did: after every expired piece the walk starts again from the first piece and
// the removal shifts every later piece down (quadratic; run at the smaller sizes only). At
// the end the run prints, for each size both ran, the old walk's time over the new one's.

#include "support/Fakes.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <string>

namespace kv::test {
namespace {

struct World : GameFixture {
    Player& self;
    World() : self(game->localPlayer()) {
        self.init(3, -1, 1, QStringLiteral("me"));
        self.addWaypoint({50000, 50000});
        self.setConnected(true);
    }
};

// A local player with `n` pieces whose clocks have started, all at age 0 at tick 2000.
void layStartedPieces(World& w, int n) {
    for (int i = 0; i < n; ++i)
        w.self.addTail({static_cast<float>(1000 + i % 5000), static_cast<float>(1000 + i / 5000)});
    w.clock.ticks = 1000;
    w.self.ageTails(); // the walk's clock starts
    w.clock.ticks = 2000;
    w.self.ageTails();           // every piece's clock starts
    w.clock.ticks = 2000 + 2020; // the next walk takes every piece past its age limit
}

void expireAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        layStartedPieces(w, n);
        state.ResumeTiming();
        w.self.ageTails();
        state.PauseTiming();
        if (w.self.tailCount() != 0)
            state.SkipWithError("pieces left");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(expireAll)
    ->Name("expire/oneWalk")
    ->RangeMultiplier(2)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The former ageing walk, on a copy of the pieces.
void restartingWalk(std::vector<Tail>& tails, std::uint32_t now, Game& game) {
    std::size_t i = 0;
    while (i < tails.size()) {
        if (tails[i].age(now)) {
            game.captures().triggerKillerTail(tails[i].owner(), tails[i].tailID());
            tails.erase(tails.begin() + static_cast<std::ptrdiff_t>(i));
            for (std::size_t k = 0; k < tails.size(); ++k)
                tails[k].setNum(static_cast<int>(k));
            i = 0;
        } else {
            ++i;
        }
    }
}

void expireRestarting(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        layStartedPieces(w, n);
        std::vector<Tail> tails;
        for (int i = 0; i < w.self.tailCount(); ++i)
            tails.push_back(w.self.tail(i));
        state.ResumeTiming();
        restartingWalk(tails, w.clock.ticks, *w.game);
        benchmark::DoNotOptimize(tails.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(expireRestarting)
    ->Name("expire/restartingWalk")
    ->RangeMultiplier(2)
    ->Range(6250, 25000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

// An opponent with `n` queued points, all outside the view, jumps over all of them in one
// step (laying a piece at each).
void jumpOffscreen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        Player& p = w.game->addPlayerSlot();
        p.init(1, 0, 7, QStringLiteral("opp"));
        p.setConnected(true);
        p.addWaypoint({1000, 1000});
        for (int i = 0; i < n; ++i)
            p.addWaypoint(
                {static_cast<float>(1000 + i % 9000), static_cast<float>(2000 + i / 9000)});
        state.ResumeTiming();
        p.moveAsOpponent();
        state.PauseTiming();
        if (!p.waypoints().empty())
            state.SkipWithError("points left");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(jumpOffscreen)
    ->Name("jump/offscreen")
    ->RangeMultiplier(2)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The console output, then the old walk's time over the new one's for each size both ran.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.run_name.function_name][r.complexity_n] = r.GetAdjustedRealTime();
    }
    void printRatios() const {
        const auto oneWalk = times_.find("expire/oneWalk");
        const auto restarting = times_.find("expire/restartingWalk");
        if (oneWalk == times_.end() || restarting == times_.end())
            return;
        for (const auto& [n, old] : restarting->second) {
            const auto now = oneWalk->second.find(n);
            if (now != oneWalk->second.end() && now->second > 0)
                std::printf("%lld pieces expiring: restarting walk %.1f ms, one walk %.2f ms: "
                            "%.0fx\n",
                            static_cast<long long>(n), old, now->second, old / now->second);
        }
    }

private:
    std::map<std::string, std::map<std::int64_t, double>> times_;
};

} // namespace
} // namespace kv::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kv::test::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
