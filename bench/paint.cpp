// Frame painting on the real image surface for a heavy scene: 16 opponents with 300 tail
// pieces each (widths up to 30 pixels, faded colours, some charged), the real particle pools
// with 150 quarks in Quarks mode, 100 pieces of debris and 500 server balls on screen, and the
// local player alive with Shield and Laser.
//
// Two ways of drawing the tails are compared in the same run: the surface's batched lines (the
// strokes filled straight into the image) and a baseline that draws every segment with its own
// painter call and a new pen. The run reports how many pixels of one frame differ between the
// two (the rasterisation of stroke edges; the thin sparks follow another rule).
//
// PAINT_BREAKDOWN=<frames> also prints the time of each group of drawing steps, for both.
// At the end the run prints, for the measured steps and for whole frames, the baseline's
// median CPU time divided by the batched one's.
//
// Measured on the 8-core development machine (medians of 9, measured steps, Release):
//   before (rectangles filled per row in floating point, painter for everything else, a
//   detached copy of the image each frame): batched 2374-2415 us, baseline 3620-3748 us, 1.5x;
//   after (strokes stepped in fixed point with flat ends inside a chain, thin strokes pixel by
//   pixel, direct AND/OR sprite copies and discs, buffers swapped at refresh): batched
//   824-844 us, baseline 3026-3048 us in the same run, 3.6x (4.4x against the old baseline).

#include "core/draw/FramePainter.h"
#include "core/draw/ParticlePainter.h"
#include "support/Fakes.h"
#include "support/core/SeededRandom.h"
#include "support/core/SpriteSizes.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace kv::test {
namespace {

// Draws every segment on its own: a new pen and a painter call per segment.
class PerSegmentSurface : public QImageSurface {
public:
    using QImageSurface::QImageSurface;
    void lines(const LineSegment* segments, std::size_t count) override {
        Surface::lines(segments, count);
    }
};

// The scene on one canvas surface.
template <class CanvasSurface> struct Scene {
    FakeClock clock;
    SeededRandom random;
    CanvasSurface canvas{11445, 9120};
    QImageSurface radar{1755, 1397};
    FakeView view;
    FakeShop shop;
    RecordingSender sender;
    RecordingSound sound;
    Sprites sprites;
    std::unique_ptr<Game> game;

    Scene() {
        giveSpriteSizes(sprites);
        game = std::make_unique<Game>(GameServices{clock, random, canvas, radar, view, shop, sender,
                                                   sound, sprites, QString()});
        game->initColourNames();
        game->tips().initTips();
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        const Point2D centre{50000, 50000};

        Player& self = game->localPlayer();
        self.init(0, -1, 1, QStringLiteral("me"));
        self.addWaypoint({centre.x - 200, centre.y - 100});
        self.toggleBreaks();
        game->setMousePos(9000, 2000);
        game->setAim(40, 1);
        self.move(); // a heading for the laser
        self.powerup(puShield).active = true;
        self.powerup(puLaser).active = true;

        clock.ticks = 1000;
        std::vector<Point2D> at(16), dir(16);
        for (int i = 0; i < 16; ++i) {
            Player& p = game->addPlayerSlot();
            p.init(i % 6, i, static_cast<std::int16_t>(10 + i), QStringLiteral("opp"));
            at[i] = {centre.x + (u(gen) - 0.5f) * 9000, centre.y + (u(gen) - 0.5f) * 7000};
            p.addWaypoint(at[i]);
            dir[i] = {u(gen) - 0.5f, u(gen) - 0.5f};
        }
        for (int k = 0; k < 300; ++k) {
            for (int i = 0; i < 16; ++i) {
                // A wandering path inside the view, 100 to 300 units a step.
                Player& p = game->player(i);
                Point2D& d = dir[static_cast<std::size_t>(i)];
                Point2D& a = at[static_cast<std::size_t>(i)];
                d.x += (u(gen) - 0.5f) * 0.6f;
                d.y += (u(gen) - 0.5f) * 0.6f;
                const float len = std::max(0.1f, std::hypot(d.x, d.y));
                const float step = 100 + u(gen) * 200;
                a.x = std::clamp(a.x + d.x / len * step, centre.x - 5500, centre.x + 5500);
                a.y = std::clamp(a.y + d.y / len * step, centre.y - 4400, centre.y + 4400);
                p.powerup(puChargedTail).active = (k / 20) % 5 == 0;
                p.addTail(a);
                p.setPos(a);
            }
            // Laid over time, so the pieces fade from the oldest to the newest.
            clock.ticks += 6;
            for (int i = 0; i < 16; ++i)
                game->player(i).ageTails();
        }
        for (int i = 0; i < 16; ++i)
            game->player(i).powerup(puChargedTail).active = false;
        // The real pools: 150 quarks shown in their own colours, 100 pieces of debris in the
        // middle of their lives, 500 server balls on screen.
        view.marks[MenuMark::QuarkStars] = false;
        view.marks[MenuMark::QuarkQuarks] = true;
        game->createQuarks();
        clock.seconds = 3600;
        ParticlePools& pools = game->particles();
        for (int i = 0; i < 10; ++i)
            pools.explosionParticles.spawn(
                {centre.x + (u(gen) - 0.5f) * 3000, centre.y + (u(gen) - 0.5f) * 3000}, 10,
                game->particleScene());
        for (std::size_t i = 0; i < pools.explosionParticles.size(); ++i) {
            pools.explosionParticles[i].lifeCount = 5;
            pools.explosionParticles[i].lastSecond = 3600;
        }
        for (int i = 0; i < 500; ++i)
            pools.netParticles.add(QStringLiteral("ball%1").arg(i), i % 11,
                                   centre.x + (u(gen) - 0.5f) * 11000,
                                   centre.y + (u(gen) - 0.5f) * 9000, 0, 0);
    }

    ParticlePaintContext paintContext() {
        return {canvas, sprites, game->camera(), game->isQuarkStars(),
                clock.secondsSinceMidnight()};
    }

    // The steps of paintFrame whose time feeds the speed factor: players, particles, border,
    // action bar and aim.
    void paintMeasuredSteps() {
        FrameContext frame = makeFrameContext(*game);
        paintParticles(frame, game->particles(), game->isQuarkStars());
        for (int i = 0; i < game->numPlayers(); ++i)
            paintPlayer(*game, frame, game->player(i));
        paintHud(*game, frame);
        paintPlayer(*game, frame, game->localPlayer());
    }
};

template <class CanvasSurface> void measuredSteps(benchmark::State& state) {
    Scene<CanvasSurface> scene;
    for (auto _ : state) {
        scene.canvas.clear();
        scene.paintMeasuredSteps();
        benchmark::DoNotOptimize(scene.canvas.backImage().constBits());
    }
}

template <class CanvasSurface> void wholeFrame(benchmark::State& state) {
    Scene<CanvasSurface> scene;
    for (auto _ : state) {
        scene.game->paintFrame();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(measuredSteps<QImageSurface>)
    ->Name("paintSteps/batched")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(measuredSteps<PerSegmentSurface>)
    ->Name("paintSteps/perSegmentBaseline")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(wholeFrame<QImageSurface>)
    ->Name("paintFrame/batched")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(wholeFrame<PerSegmentSurface>)
    ->Name("paintFrame/perSegmentBaseline")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Compares one frame of both ways.
void comparePixels() {
    Scene<QImageSurface> batched;
    Scene<PerSegmentSurface> baseline;
    int pieces = 0;
    for (int i = 0; i < batched.game->numPlayers(); ++i)
        pieces += batched.game->player(i).tailCount();
    std::printf("tail pieces in the scene: %d\n", pieces);
    batched.game->paintFrame();
    baseline.game->paintFrame();
    const QImage& x = batched.canvas.visibleImage();
    const QImage& y = baseline.canvas.visibleImage();
    long differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            differing += x.pixel(col, row) != y.pixel(col, row);
    std::printf("pixels differing from the per-segment baseline: %ld of %lld\n", differing,
                static_cast<long long>(x.width()) * x.height());
}

// Times each group of drawing steps on its own (each round starts with a clear).
template <class CanvasSurface> void breakdown(const char* label) {
    Scene<CanvasSurface> s;
    const int rounds = qEnvironmentVariableIntValue("PAINT_BREAKDOWN");
    auto time = [&](const char* what, auto fn) {
        fn(); // warm-up
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < rounds; ++i) {
            s.canvas.clear();
            fn();
        }
        std::printf("%s, %s: %.3f ms\n", label, what, t.nsecsElapsed() / 1e6 / rounds);
    };
    time("clear only", [] {});
    time("opponents", [&] {
        FrameContext frame = makeFrameContext(*s.game);
        for (int i = 0; i < s.game->numPlayers(); ++i)
            paintPlayer(*s.game, frame, s.game->player(i));
    });
    time("particles", [&] { paintParticles(s.game->particles(), s.paintContext()); });
    time("border, bar, aim", [&] {
        FrameContext frame = makeFrameContext(*s.game);
        paintHud(*s.game, frame);
    });
    time("self", [&] {
        FrameContext frame = makeFrameContext(*s.game);
        paintPlayer(*s.game, frame, s.game->localPlayer());
    });
}

// The console output, then for each pair the ratio of the baseline's median CPU time to the
// batched one's.
class MedianRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    void printRatios() const {
        for (const char* group : {"paintSteps", "paintFrame"}) {
            const auto batched = medians_.find(std::string(group) + "/batched");
            const auto baseline = medians_.find(std::string(group) + "/perSegmentBaseline");
            if (batched == medians_.end() || baseline == medians_.end() || batched->second <= 0)
                continue;
            std::printf("%s medians: batched %.0f us, per-segment baseline %.0f us: %.2fx faster\n",
                        group, batched->second, baseline->second,
                        baseline->second / batched->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace
} // namespace kv::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PAINT_BREAKDOWN")) {
        kv::test::breakdown<kv::QImageSurface>("batched");
        kv::test::breakdown<kv::test::PerSegmentSurface>("per-segment baseline");
    }
    kv::test::comparePixels();
    benchmark::Initialize(&argc, argv);
    kv::test::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
