#include "ui/Console.h"
#include "audio/GameAudio.h"
#include "support/FakeAudio.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FakeRandom;
using test::FakeShop;
using test::FakeView;
using test::RecordingAudioDevice;
using test::RecordingMessageBox;

// The console over the real sound effects and music, playing through a recording device; the
// shop and the quarks record what they were told.
struct ConsoleRig {
    RecordingAudioDevice device;
    FakeView view;
    FakeShop shop;
    FakeRandom random;
    GameAudio audio{{device, view, shop, random, QStringLiteral("/games/kv"), QString()}};
    RecordingMessageBox box;
    QStringList events;
    Console console{
        {audio, box, [this] { events << QStringLiteral("store"); },
         [this](std::uint8_t kind) { events << QStringLiteral("quarks %1").arg(kind); }}};

    ConsoleRig() {
        audio.loadSounds(true);
        device.take();
    }

    // What one line did: what reached the sound device, the message boxes, the shop and the
    // quarks, in that order.
    QStringList run(const QString& line) {
        events.clear();
        box.shown.clear();
        console.runCommand(line);
        QStringList out = device.take();
        for (const QString& text : box.shown)
            out << QStringLiteral("box ") + text;
        return out + events;
    }
};

const QString kListBox = QStringLiteral(
    "box ?,playsound,reloadsounds,showmusic,hidemusic,unloadmusic,loadmusic,playmusic,quarktype,"
    "showstore");

TEST(Console, ParsesEachLineAsTheCommandTableSays) {
    const struct {
        const char* line;
        QStringList expected;
    } table[] = {
        // The list of commands, whatever the blanks around the word; other words do nothing.
        {"?", {kListBox}},
        {" ? ", {kListBox}},
        {"?:", {kListBox}},
        {"help", {}},
        {"", {}},
        {"? ?", {}},
        {"play sound:3", {}},
        // Any letter case; blanks around the word and the number; halves to the even neighbour.
        {"PlaySound:3", {"play 3"}},
        {"playsound: 3", {"play 3"}},
        {"  playsound  :3", {"play 3"}},
        {"playsound:3.5", {"play 4"}},
        {"playsound:2.5", {"play 2"}},
        {"playsound:8", {"play 8"}},
        {"playsound:9", {}},
        {"playsound:-1", {}},
        // An empty or wordy argument reads as 0; parts after a second colon are ignored.
        {"playsound:", {"play 0"}},
        {"playsound:abc", {"play 0"}},
        {"playsound:3:7", {"play 3"}},
        {"playsound:3x", {"play 3"}},
        {"playsound:&H3", {"play 3"}},
        {"playsound:&h8", {"play 8"}},
        // A recalled line ends in a blank.
        {"playsound:3 ", {"play 3"}},
        {"playsound ", {}},
        // Without its ":" a command that needs an argument does nothing.
        {"playsound", {}},
        {"playmusic", {}},
        {"quarktype", {}},
        // Numbers beyond the conversion are ignored, never wrapped (65539 would wrap to 3).
        {"playsound:65539", {}},
        {"playsound:32767.5", {}},
        {"playsound:1e300", {}},
        // Tracks 0 to 5.
        {"playmusic:0", {"music music_shopping.mp3"}},
        {"PLAYMUSIC: 5 ", {"music music5.mp3"}},
        {"playmusic:6", {}},
        {"playmusic:70000", {}},
        {"playmusic:65537", {}},
        // Quark kinds are bytes.
        {"quarktype:3", {"quarks 3"}},
        {"QuarkType: 0 ", {"quarks 0"}},
        {"quarktype:255", {"quarks 255"}},
        {"quarktype:&HFF", {"quarks 255"}},
        {"quarktype:2.5", {"quarks 2"}},
        {"quarktype:", {"quarks 0"}},
        {"quarktype:256", {}},
        {"quarktype:258", {}},
        {"quarktype:-1", {}},
        {"quarktype:255.5", {}},
        {"quarktype:-0.5", {"quarks 0"}},
        // The shop; an argument changes nothing.
        {"showstore", {"store"}},
        {" ShowStore ", {"store"}},
        {"showstore:5", {"store"}},
        {"showstores", {}},
    };
    ConsoleRig rig;
    for (const auto& row : table)
        EXPECT_EQ(rig.run(QString::fromLatin1(row.line)), row.expected) << row.line;
}

TEST(Console, SoundCommandsFollowTheSoundMenu) {
    ConsoleRig rig;
    rig.view.marks[MenuMark::AudioSfx] = false;
    rig.view.marks[MenuMark::AudioMusic] = false;
    EXPECT_TRUE(rig.run(QStringLiteral("playsound:3")).isEmpty());
    EXPECT_TRUE(rig.run(QStringLiteral("playmusic:2")).isEmpty());
}

TEST(Console, ReloadsTheEffects) {
    ConsoleRig rig;
    const QStringList done = rig.run(QStringLiteral("ReloadSounds"));
    EXPECT_EQ(done.filter(QStringLiteral("close ")).size(), 9);
    EXPECT_EQ(done.filter(QStringLiteral("open ")).size(), 9);
    EXPECT_EQ(done.last(), QStringLiteral("open 8 puMissile.wav"));
}

TEST(Console, ShowsHidesUnloadsAndLoadsTheMusicWindow) {
    ConsoleRig rig;
    GameAudio& audio = rig.audio;
    // Hidden first when it does not exist: created hidden, its playlist timer running.
    rig.run(QStringLiteral("hidemusic"));
    ASSERT_NE(audio.musicWindow(), nullptr);
    EXPECT_FALSE(audio.musicWindow()->isVisible());
    EXPECT_TRUE(audio.musicWindow()->timer().isActive());
    rig.run(QStringLiteral("showmusic"));
    EXPECT_TRUE(audio.musicWindow()->isVisible());
    rig.run(QStringLiteral(" HideMusic "));
    EXPECT_FALSE(audio.musicWindow()->isVisible());

    // Unloading stops the music at once and takes the window and its timer away.
    rig.run(QStringLiteral("playmusic:2"));
    ASSERT_TRUE(rig.device.musicPlaying);
    EXPECT_EQ(rig.run(QStringLiteral("unloadmusic")), QStringList{"stop music"});
    EXPECT_EQ(audio.musicWindow(), nullptr);

    // Loading prepares the playlist again: the window is back, hidden, with its timer, and the
    // next track follows the one drawn.
    rig.random.values = {0.7}; // 5 x 0.7 = 3.5: track 3
    rig.run(QStringLiteral("loadmusic"));
    ASSERT_NE(audio.musicWindow(), nullptr);
    EXPECT_FALSE(audio.musicWindow()->isVisible());
    EXPECT_TRUE(audio.musicWindow()->timer().isActive());
    EXPECT_EQ(audio.currentTrack(), 3);

    // Showing a window that is not there creates it shown.
    rig.run(QStringLiteral("unloadmusic"));
    rig.run(QStringLiteral("showmusic"));
    ASSERT_NE(audio.musicWindow(), nullptr);
    EXPECT_TRUE(audio.musicWindow()->isVisible());
    EXPECT_TRUE(audio.musicWindow()->timer().isActive());
}

TEST(Console, CutsALineAtItsColons) {
    const struct {
        const char* line;
        const char* word;
        const char* argument; // null: none
    } table[] = {
        {"", "", nullptr},
        {" PlaySound ", "playsound", nullptr},
        {"playsound:", "playsound", ""},
        {"playsound: 3 :7:9", "playsound", " 3 "},
        {":3", "", "3"},
    };
    for (const auto& row : table) {
        const ConsoleCommand c = parseConsoleCommand(QString::fromLatin1(row.line));
        EXPECT_EQ(c.word, QString::fromLatin1(row.word)) << row.line;
        if (row.argument)
            EXPECT_EQ(c.argument, QString::fromLatin1(row.argument)) << row.line;
        else
            EXPECT_EQ(c.argument, std::nullopt) << row.line;
    }
}

} // namespace
} // namespace kv
