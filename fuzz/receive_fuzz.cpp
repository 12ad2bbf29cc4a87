// The receive path of the game connection under arbitrary bytes in arbitrary arrivals: framing,
// field conversion and dispatch to the real handlers on a game world of fakes, with a frame
// pass (moving and painting the players and particles) after each arrival.
//
// Input: byte 0 picks how many of the following bytes are arrival sizes (1 to 8); they are used
// in turn to cut the rest of the input into arrivals of 1 to 4096 bytes.
#include "net/GameHandlers.h"
#include "net/ProtocolReader.h"
#include "support/Fakes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

struct World {
    kv::test::FakeClock clock;
    kv::test::FakeRandom random;
    kv::test::RecordingSurface canvas;
    kv::test::RecordingSurface radar{1755, 1397};
    kv::test::FakeView view;
    kv::test::RecordingSender sender;
    kv::test::RecordingSound sound;
    kv::test::RecordingMessageBox box;
    kv::Game game;
    kv::GameHandlers handlers{game};
    kv::ProtocolReader reader{handlers, box, sound};

    explicit World(const kv::Sprites& sprites)
        : game(kv::GameServices{clock, random, canvas, radar, view, sender, sound, sprites, {}}) {
        game.initColourNames();
        reader.playerName = [] { return QStringLiteral("fuzz"); };
        reader.isShopVisible = [] { return true; };
        reader.showShopStatus = [](const QString&) {};
    }
};

} // namespace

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
    for (std::size_t i = 0; at < length; ++i) {
        const std::size_t want = 1 + static_cast<std::size_t>(sizes[i % numSizes]) * 16;
        const std::size_t piece = std::min(length - at, want);
        world.reader.receiveData(QByteArrayView(stream + at, static_cast<qsizetype>(piece)));
        at += piece;
        world.game.stepConnected();
        world.canvas.ops.clear();
        world.radar.ops.clear();
    }
    return 0;
}
