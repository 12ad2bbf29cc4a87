// The receive path of the game connection under arbitrary bytes in arbitrary arrivals, and
// the frame passes that consume what arrived: framing, field conversion and dispatch to the
// real handlers, then the world stepping and painting on a real image surface (queues of
// points, tail ageing and expiry, captures, drawing of whatever values the server sent).
//
// Input: arrivals as fuzz/Arrivals.h cuts them; before each the clock moves on by the
// arrival's size byte in milliseconds (0 to 255). After each arrival (up to kMaxPasses of
// them) one frame pass runs, and one more at the end.
//
// A pass slower than kSlowPassMs is a finding: nothing a server sends may make one frame slow.
// libFuzzer's -timeout and -rss_limit_mb (scripts/fuzz) catch the rest.
#include "Arrivals.h"
#include "core/FrameLoop.h"
#include "net/GameHandlers.h"
#include "net/ProtocolReader.h"
#include "platform/QImageSurface.h"
#include "support/Fakes.h"

#include <QGuiApplication>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Far above what a pass takes on any input under the sanitizers (a few milliseconds), far
// below the seconds that a quadratic walk over a burst of points took.
constexpr long long kSlowPassMs = 1000;
constexpr int kMaxPasses = 24;

// The platform's events are not part of this run.
class NoEvents : public kv::EventPump {
public:
    void deliverEvents(int) override {}
    bool finished() const override { return false; }
};

struct World {
    kv::test::FakeClock clock;
    kv::test::FakeRandom random;
    // A small canvas keeps a pass cheap; the camera and the on-screen test work the same.
    kv::QImageSurface canvas{4500, 3000};
    kv::QImageSurface radar{1755, 1397};
    kv::test::FakeView view;
    kv::test::FakeShop shop;
    kv::test::RecordingSender sender;
    kv::test::RecordingSound sound;
    kv::test::RecordingMessageBox box;
    kv::Game game;
    kv::GameHandlers handlers{game};
    kv::ProtocolReader reader{handlers, box, sound};
    NoEvents events;
    kv::FrameLoop loop{game, [] { return int(kv::SockConnected); }, events};

    explicit World(const kv::Sprites& sprites)
        : game(kv::GameServices{
              clock, random, canvas, radar, view, shop, sender, sound, sprites, {}}) {
        game.initColourNames();
        game.tips().initTips();
        reader.playerName = [] { return QStringLiteral("fuzz"); };
        reader.isShopVisible = [] { return true; };
        reader.showShopStatus = [](const QString&) {};
        clock.ticks = 100000;
        clock.seconds = 43200.0;
    }

    // One pass of the frame loop while connected, timed.
    void pass() {
        const auto start = std::chrono::steady_clock::now();
        loop.runPass();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        if (ms > kSlowPassMs) {
            std::fprintf(stderr, "slow frame pass: %lld ms\n", static_cast<long long>(ms));
            std::abort();
        }
    }

    void advance(std::uint32_t ms) {
        clock.ticks += ms;
        clock.seconds += ms / 1000.0;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text is drawn on the canvas: fonts need the GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kv::Sprites sprites = kv::Sprites::loadBuiltIn();
    if (size < 2)
        return 0;
    World world(sprites);
    int passes = 0;
    kv::fuzz::forEachArrival(data, size, [&](QByteArrayView piece) {
        world.advance(static_cast<std::uint32_t>((piece.size() - 1) / 16));
        world.reader.receiveData(piece);
        if (passes < kMaxPasses) {
            world.pass();
            ++passes;
        }
    });
    world.advance(250);
    world.pass();
    return 0;
}
