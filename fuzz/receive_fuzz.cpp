// The receive path of the game connection under arbitrary bytes in arbitrary arrivals, and
// the frame passes that consume what arrived: framing, field conversion and dispatch to the
// real handlers, then the world stepping and painting on a real image surface (queues of
// points, tail ageing and expiry, captures, drawing of whatever values the server sent).
//
// Input: byte 0 picks how many of the following bytes are arrival sizes (1 to 8); they are used
// in turn to cut the rest of the input into arrivals of 1 to 4096 bytes, and each also says
// how many milliseconds the clock moves on before the arrival. After each arrival (up to
// kMaxPasses of them) one frame pass runs, and one more at the end.
//
// A pass slower than kSlowPassMs is a finding: nothing a server sends may make one frame slow.
// libFuzzer's -timeout and -rss_limit_mb (scripts/fuzz) catch the rest.
#include "core/FrameLoop.h"
#include "net/GameHandlers.h"
#include "net/ProtocolReader.h"
#include "platform/QImageSurface.h"
#include "support/Fakes.h"

#include <QGuiApplication>

#include <algorithm>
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
    kv::test::RecordingSender sender;
    kv::test::RecordingSound sound;
    kv::test::RecordingMessageBox box;
    kv::Game game;
    kv::GameHandlers handlers{game};
    kv::ProtocolReader reader{handlers, box, sound};
    NoEvents events;
    kv::FrameLoop loop{game, [] { return int(kv::SockConnected); }, events};

    explicit World(const kv::Sprites& sprites)
        : game(kv::GameServices{clock, random, canvas, radar, view, sender, sound, sprites, {}}) {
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
    const std::size_t numSizes = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
    const std::uint8_t* sizes = data + 1;
    const char* stream = reinterpret_cast<const char*>(data + 1 + numSizes);
    const std::size_t length = size - 1 - numSizes;

    World world(sprites);
    std::size_t at = 0;
    int passes = 0;
    for (std::size_t i = 0; at < length; ++i) {
        const std::uint8_t s = sizes[i % numSizes];
        const std::size_t want = 1 + static_cast<std::size_t>(s) * 16;
        const std::size_t piece = std::min(length - at, want);
        world.advance(s);
        world.reader.receiveData(QByteArrayView(stream + at, static_cast<qsizetype>(piece)));
        at += piece;
        if (passes < kMaxPasses) {
            world.pass();
            ++passes;
        }
    }
    world.advance(250);
    world.pass();
    return 0;
}
