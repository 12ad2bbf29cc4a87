// The particle pools' per-frame cost where a server can make it large: 32767 allocated slots of
// server balls of which only 10 are in use (painted and moved each frame), and moves looked up
// by id against every slot in use (linear in the number of moves, whatever the slot count).

#include "core/draw/ParticlePainter.h"
#include "support/Fakes.h"
#include "support/core/SeededRandom.h"
#include "support/core/SpriteSizes.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace kv::test {
namespace {

constexpr Point2D kCentre{50000, 50000};

struct BallWorld {
    FakeRandom random;
    QImageSurface canvas{11445, 9120};
    Sprites sprites;
    ParticlePools pools;

    // `slotCount` balls added, then all but `spawned` of them removed.
    BallWorld(int slotCount, int spawned) {
        giveSpriteSizes(sprites);
        NetParticlePool& balls = pools.netParticles;
        for (int i = 0; i < slotCount; ++i)
            balls.add(QString::number(i), i % 11, kCentre.x + static_cast<float>(i % 100) * 50,
                      kCentre.y, 0, 0);
        for (int i = spawned; i < slotCount; ++i)
            balls.remove(QString::number(i));
    }
    Camera camera() const { return makeCamera(canvas.width(), canvas.height(), kCentre); }
};

// One frame's particle work for the pools: painting and moving.
void idleSlotsFrame(benchmark::State& state) {
    BallWorld w(NetParticlePool::kMaxSlots, 10);
    for (int i = 0; i < 10; ++i) {
        w.pools.netParticles.move(QString::number(i), kCentre.x, kCentre.y);
        w.pools.netParticles.move(QString::number(i), kCentre.x + 3000, kCentre.y + 1000);
    }
    const ParticleScene scene{w.random, w.camera(), 1.0};
    for (auto _ : state) {
        paintParticles(w.pools, {w.canvas, w.sprites, w.camera(), true, 0});
        w.pools.move(scene, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(idleSlotsFrame)
    ->Name("particles/32767slots10spawned/frame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The particles of the heavy scene alone, painted: 150 quarks (range(0): 1 in Quarks mode, 0 as
// stars), 100 pieces of debris and 500 server balls, all on screen.
void heavyParticles(benchmark::State& state) {
    BallWorld w(0, 0);
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    const Camera camera = w.camera();
    SeededRandom random;
    const ParticleScene scene{random, camera, 1.0};
    w.pools.createQuarks(scene);
    w.pools.explosionParticles.spawn(kCentre, 100, scene);
    for (std::size_t i = 0; i < 100; ++i) {
        Particle& d = w.pools.explosionParticles[i];
        d.pos = {kCentre.x + u(gen) * 3000, kCentre.y + u(gen) * 3000};
        d.lifeCount = 5;
    }
    for (int i = 0; i < 500; ++i)
        w.pools.netParticles.add(QString::number(i), i % 11, kCentre.x + u(gen) * 11000,
                                 kCentre.y + u(gen) * 9000, 0, 0);
    const bool stars = state.range(0) == 0;
    for (auto _ : state) {
        w.canvas.clear();
        paintParticles(w.pools, {w.canvas, w.sprites, camera, stars, 0});
        benchmark::DoNotOptimize(w.canvas.backImage().constBits());
    }
}
BENCHMARK(heavyParticles)
    ->Name("particles/heavyScene/paint")
    ->ArgName("quarks")
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// range(0) moves spread over range(1) balls, all in use: each move finds its ball through the
// index by id, so the time grows with the moves and not with the slots.
void moves(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto slotCount = static_cast<int>(state.range(1));
    BallWorld w(slotCount, slotCount);
    std::vector<QString> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(QString::number((i * 7919) % slotCount));
    NetParticlePool& balls = w.pools.netParticles;
    for (auto _ : state) {
        for (const QString& id : ids)
            balls.move(id, 10, 5);
        // The frames between two bursts take the points; the queues start empty again.
        state.PauseTiming();
        for (int i = 0; i < balls.size(); ++i)
            balls.slot(i).waypoints.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(moves)
    ->Name("particles/moves")
    ->ArgNames({"moves", "slots"})
    ->Args({1000, NetParticlePool::kMaxSlots})
    ->Args({10000, NetParticlePool::kMaxSlots})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
