// The receive path of the game connection under arbitrary bytes in arbitrary arrivals: framing,
// field conversion and dispatch to the real handlers on a game world of fakes.
//
// Input: arrivals as fuzz/Arrivals.h cuts them.
#include "Arrivals.h"
#include "net/GameHandlers.h"
#include "net/ProtocolReader.h"
#include "support/Fakes.h"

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
    World world(sprites);
    kv::fuzz::forEachArrival(data, size,
                             [&](QByteArrayView piece) { world.reader.receiveData(piece); });
    return 0;
}
