// One whole pass of the frame loop in play, presenting included: the world steps and paints a
// frame into the real main window's canvas, and the pending window events are handled, which
// shows the frame on the widget (offscreen platform). The scene is a game in progress: the
// local player alive in the middle of the world, 15 opponents circling it with their tails,
// the message log full and the overlay texts on.
//
//   pass/quiet       the local player alone
//   pass/opponents   with the 15 opponents circling
//   present/only     handing a finished frame to the widget and showing it, nothing else
//
// Measured on the loaded 8-core development machine (CPU time, medians of 5, Release), before
// (every line of text laid out and blended glyph by glyph each pass, the time of day read
// from the system for every player and tail id, the frame blended into the window) and after:
//   pass/quiet      646-745 us  ->  175-258 us
//   pass/opponents  1263-1743 us -> 1078-1208 us (the rest is mostly the tails' own drawing)
//   present/only    94-125 us   ->  92 us (one copy of the frame, as the window needs)

#include "ui/Application.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace kv {
namespace {

struct Play {
    QTemporaryDir dir;
    Application app{{dir.filePath(QStringLiteral("korvanth.ini")), dir.path(), [] {}, nullptr}};
    int step = 0;

    explicit Play(int opponents) {
        app.createMainWindow();
        Game& game = app.game();
        game.initColourNames();
        game.tips().initTips();
        app.initFonts();
        app.showMainWindow();
        app.mainWindow().resize(1024, 768);
        app.eventPump().deliverEvents(0);
        Player& self = game.localPlayer();
        self.init(2, -1, 1, QStringLiteral("Zed"));
        self.addWaypoint({50000, 50000});
        self.setConnected(true);
        game.showGameScreen();
        for (int i = 0; i < 12; ++i)
            game.log().addChatLine(QStringLiteral("Opp%1: a line of chat number %1").arg(i), i % 5);
        for (int i = 0; i < opponents; ++i) {
            Player& p = game.addPlayerSlot();
            p.init(i % 6, i, static_cast<std::int16_t>(10 + i), QStringLiteral("Opp%1").arg(i));
            p.addWaypoint(circlePoint(i, 0));
        }
        game.setMousePos(9000, 3000);
        // Warm up: tails grown to their full length, caches filled.
        for (int i = 0; i < 300; ++i)
            pass();
    }

    // Opponent i's point on its circle around the local player at time k.
    static Point2D circlePoint(int i, int k) {
        const double a = i * 0.41 + k * 0.02;
        const double r = 1500.0 + 180.0 * i;
        return {static_cast<float>(50000.0 + r * std::cos(a)),
                static_cast<float>(50000.0 + r * std::sin(a))};
    }

    void pass() {
        Game& game = app.game();
        ++step;
        // The server sends every opponent's point 25 times a second.
        if (step % 4 == 0)
            for (int i = 0; i < game.numPlayers(); ++i)
                game.player(i).addWaypoint(circlePoint(i, step));
        game.stepConnected();
        app.eventPump().deliverEvents(0);
    }
};

void wholePass(benchmark::State& state) {
    Play play(static_cast<int>(state.range(0)));
    for (auto _ : state)
        play.pass();
}
BENCHMARK(wholePass)->Name("pass/quiet")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholePass)->Name("pass/opponents")->Arg(15)->Unit(benchmark::kMicrosecond);

void presentOnly(benchmark::State& state) {
    Play play(0);
    QImageSurface& canvas = play.app.mainWindow().canvas().surface();
    for (auto _ : state) {
        canvas.refresh();
        play.app.eventPump().deliverEvents(0);
    }
}
BENCHMARK(presentOnly)->Name("present/only")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
