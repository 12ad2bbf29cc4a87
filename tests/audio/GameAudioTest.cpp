/*
 * Tests GameAudio by wiring it to fakes: a recording audio device, a view whose menu marks can be
 * set, a shop whose visibility can be set and a random source that returns queued values. Each
 * test builds an AudioRig, drives GameAudio through its public calls and compares the device's log
 * of commands ("open", "play", "stop", "close", "music") with what should have been sent. The
 * timer handler is called directly, so track changes happen only when a test ticks.
 */
#include "audio/GameAudio.h"
#include "support/FakeAudio.h"
#include "support/Fakes.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FakeRandom;
using test::FakeShop;
using test::FakeView;
using test::RecordingAudioDevice;

// Listed in channel order: effect i opens on channel i, so index i here is also the channel number
// in the expected log.
const QStringList kEffectFiles{"capture.wav",    "bounce.wav",  "error.wav",
                               "puShield.wav",   "puTurbo.wav", "puChargedTail.wav",
                               "puLongTail.wav", "puLaser.wav", "puMissile.wav"};

// One GameAudio over fresh fakes, rooted at "/games/kv"; the command line carries the nosound and
// nomusic switches the tests exercise.
struct AudioRig {
    RecordingAudioDevice device;
    FakeView view;
    FakeShop shop;
    FakeRandom random;
    std::unique_ptr<GameAudio> audio;

    explicit AudioRig(const QString& commandLine = QString()) {
        audio = std::make_unique<GameAudio>(GameAudio::Services{
            device, view, shop, random, QStringLiteral("/games/kv"), commandLine});
    }
    // Loads the playlist with a start drawn from `r` and plays the first track.
    void startPlaylist(double r) {
        // Effects are not loaded, so the log holds only music commands; the queued value becomes
        // the drawn start of the playlist.
        audio->loadSounds(false);
        random.values = {r};
        audio->loadMusic();
        audio->playNextTrack();
    }
    // The track in play ends and the timer ticks.
    QStringList endTrackAndTick() {
        // Anything logged before the track ends is dropped, and clearing musicPlaying is what lets
        // the tick move on, since a tick while music plays sends nothing.
        device.take();
        device.musicPlaying = false;
        audio->onMusicTimer();
        return device.take();
    }
};

TEST(SoundEffects, LoadOpensEachEffectOnItsOwnChannelAndFillsTheMusicList) {
    AudioRig rig;
    rig.audio->loadSounds(true);
    QStringList expected;
    for (int i = 0; i < 9; ++i)
        expected << QStringLiteral("open %1 %2").arg(i).arg(kEffectFiles[i]);
    EXPECT_EQ(rig.device.take(), expected);
    // The device records each channel's full path under the sounds folder, not just the file name.
    EXPECT_EQ(rig.device.openChannels[4], QStringLiteral("/games/kv/sounds/puTurbo.wav"));
    EXPECT_EQ(rig.audio->musicFile(0), QStringLiteral("/games/kv/sounds/music_shopping.mp3"));
    for (int t = 1; t <= 5; ++t)
        EXPECT_EQ(rig.audio->musicFile(t), QStringLiteral("/games/kv/sounds/music%1.mp3").arg(t));

    // Without effects ("nosound" at start) only the music list is filled.
    AudioRig quiet;
    quiet.audio->loadSounds(false);
    EXPECT_TRUE(quiet.device.take().isEmpty());
    EXPECT_EQ(quiet.audio->musicFile(3), QStringLiteral("/games/kv/sounds/music3.mp3"));
}

// The switch is matched without regard to case and inside longer words ("-NoSound", "nosounds"),
// while "nomusic" leaves effects on; effects -1 and 9 fall outside 0..8 and play nothing.
TEST(SoundEffects, PlaysOnlyEffectsZeroToEightWithTheMenuTickedAndNoNosound) {
    const struct {
        const char* commandLine;
        bool sfxTicked;
        int effect;
        QStringList expected;
    } table[] = {
        {"", true, 0, {"play 0"}}, {"", true, 8, {"play 8"}},
        {"", true, -1, {}},        {"", true, 9, {}},
        {"", false, 3, {}},        {"-NoSound", true, 3, {}},
        {"nosounds", true, 3, {}}, {"nomusic", true, 3, {"play 3"}},
    };
    for (const auto& row : table) {
        AudioRig rig(QString::fromLatin1(row.commandLine));
        rig.view.marks[MenuMark::AudioSfx] = row.sfxTicked;
        rig.audio->playSound(row.effect);
        EXPECT_EQ(rig.device.take(), row.expected) << row.commandLine << " " << row.effect;
    }
}

// Stopping ignores both the menu mark and "nosound", but channels outside 0..8 are still refused.
TEST(SoundEffects, StopSilencesItsChannelWhateverTheMenuSays) {
    AudioRig rig(QStringLiteral("nosound"));
    rig.view.marks[MenuMark::AudioSfx] = false;
    rig.audio->stopSound(5);
    rig.audio->stopSound(9);
    rig.audio->stopSound(-1);
    EXPECT_EQ(rig.device.take(), QStringList{"stop 5"});
}

// A reload closes channels from 8 down to 0 before opening them again, so after two reloads
// exactly nine channels are open, none doubled.
TEST(SoundEffects, ReloadingTwiceLeavesNineChannelsEachWithItsFile) {
    AudioRig rig;
    rig.audio->loadSounds(true);
    rig.audio->reloadSounds();
    rig.device.take();
    rig.audio->reloadSounds();
    const QStringList log = rig.device.take();
    EXPECT_EQ(log.mid(0, 9), (QStringList{"close 8", "close 7", "close 6", "close 5", "close 4",
                                          "close 3", "close 2", "close 1", "close 0"}));
    ASSERT_EQ(rig.device.openChannels.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(rig.device.openChannels[i].endsWith(kEffectFiles[i]));
}

TEST(MusicPlaylist, TheFirstTrackHeardFollowsTheDrawnStart) {
    const struct {
        double drawn;
        int current;
        const char* first;
    } table[] = {
        {0.0, 1, "music2.mp3"},  {0.19, 1, "music2.mp3"},  {0.2, 1, "music2.mp3"},
        {0.39, 1, "music2.mp3"}, {0.4, 2, "music3.mp3"},   {0.6, 3, "music4.mp3"},
        {0.8, 4, "music5.mp3"},  {0.999, 4, "music5.mp3"},
    };
    for (const auto& row : table) {
        AudioRig rig;
        rig.audio->loadSounds(false);
        rig.random.values = {row.drawn};
        rig.audio->loadMusic();
        EXPECT_EQ(rig.audio->currentTrack(), row.current) << row.drawn;
        rig.audio->playNextTrack();
        EXPECT_EQ(rig.device.take(), QStringList{QStringLiteral("music ") + row.first})
            << row.drawn;
    }
}

// With the music mark cleared before loading, no window is made at all.
TEST(MusicPlaylist, LoadingMakesTheHiddenWindowWithItsTwoSecondTimer) {
    AudioRig rig;
    rig.audio->loadMusic();
    MusicWindow* w = rig.audio->musicWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Music Control"));
    EXPECT_TRUE(w->timer().isActive());
    EXPECT_EQ(w->timer().interval(), 2000);

    rig.view.marks[MenuMark::AudioMusic] = false;
    AudioRig off;
    off.view.marks[MenuMark::AudioMusic] = false;
    off.audio->loadMusic();
    EXPECT_EQ(off.audio->musicWindow(), nullptr);
}

// After track 5 the playlist wraps to track 1; currentTrack is always the number of the track last
// played.
TEST(MusicPlaylist, TheTimerMovesOnOnlyWhenTheTrackHasEndedAndGoesRoundInACircle) {
    AudioRig rig;
    rig.startPlaylist(0.6); // current 3: track 4 plays
    EXPECT_EQ(rig.device.take(), QStringList{"music music4.mp3"});
    rig.audio->onMusicTimer(); // still playing
    EXPECT_TRUE(rig.device.take().isEmpty());
    EXPECT_EQ(rig.endTrackAndTick(), QStringList{"music music5.mp3"});
    EXPECT_EQ(rig.endTrackAndTick(), QStringList{"music music1.mp3"});
    EXPECT_EQ(rig.endTrackAndTick(), QStringList{"music music2.mp3"});
    EXPECT_EQ(rig.audio->currentTrack(), 2);
    EXPECT_EQ(rig.audio->musicWindow()->trackText(), QStringLiteral("Playing: music2.mp3"));
}

// The shopping track does not move currentTrack, which stays 3; while the shop is visible, ticks
// after its end send nothing.
TEST(MusicPlaylist, TheShopPlaysItsTrackAtOnceAndHoldsThePlaylistUntilItCloses) {
    AudioRig rig;
    rig.startPlaylist(0.4); // track 3 plays
    rig.device.take();
    rig.shop.visible = true;
    rig.audio->playShoppingMusic();
    EXPECT_EQ(rig.device.take(), QStringList{"music music_shopping.mp3"});
    EXPECT_EQ(rig.audio->currentTrack(), 3);
    // The shopping track ends while the shop is open: silence, the playlist waits.
    EXPECT_TRUE(rig.endTrackAndTick().isEmpty());
    EXPECT_TRUE(rig.endTrackAndTick().isEmpty());
    // Opening the shop again restarts the shopping track.
    rig.audio->playShoppingMusic();
    EXPECT_EQ(rig.device.take(), QStringList{"music music_shopping.mp3"});
    rig.shop.visible = false;
    // Once the shop is hidden, the next tick resumes at the track after the one held.
    EXPECT_EQ(rig.endTrackAndTick(), QStringList{"music music4.mp3"});
}

// A track that fails to play still becomes current, and the window reports "Stopped" instead of a
// track name.
TEST(MusicPlaylist, AMissingTrackIsPassedOverAtTheNextTick) {
    AudioRig rig;
    rig.device.missing = {QStringLiteral("music3.mp3")};
    rig.startPlaylist(0.2); // current 1: track 2 plays
    rig.device.take();
    EXPECT_EQ(rig.endTrackAndTick(), QStringList{"music music3.mp3"});
    EXPECT_EQ(rig.audio->currentTrack(), 3);
    EXPECT_EQ(rig.audio->musicWindow()->trackText(), QStringLiteral("Stopped"));
    // Nothing plays, so the next tick goes on to track 4 instead of trying track 3 again.
    rig.audio->onMusicTimer();
    EXPECT_EQ(rig.device.take(), QStringList{"music music4.mp3"});
    EXPECT_TRUE(rig.device.musicPlaying);
}

// The drawn value 0.9 gives current 4, so track 5 fails first; each tick then tries the next
// number, wrapping 5 to 1, and nothing stops the rotation.
TEST(MusicPlaylist, WithEveryTrackMissingTheTicksGoQuietlyRoundTheCircle) {
    AudioRig rig;
    for (const char* name : {"music1.mp3", "music2.mp3", "music3.mp3", "music4.mp3", "music5.mp3",
                             "music_shopping.mp3"})
        rig.device.missing.insert(QString::fromLatin1(name));
    rig.startPlaylist(0.9); // current 4: track 5 fails
    QStringList heard = rig.device.take();
    for (int tick = 0; tick < 6; ++tick) {
        rig.audio->onMusicTimer();
        heard << rig.device.take();
    }
    EXPECT_EQ(heard, (QStringList{"music music5.mp3", "music music1.mp3", "music music2.mp3",
                                  "music music3.mp3", "music music4.mp3", "music music5.mp3",
                                  "music music1.mp3"}));
    // A failing shopping track leaves currentTrack where the playlist stood and keeps the window.
    rig.audio->playShoppingMusic();
    EXPECT_EQ(rig.audio->currentTrack(), 1);
    EXPECT_NE(rig.audio->musicWindow(), nullptr);
}

// Music stays silent if the switch is given ("NOMUSIC", any case) or the menu mark is cleared,
// whichever path starts it.
TEST(MusicPlaylist, NomusicTheMenuAndTracksOutOfRangePlayNothing) {
    AudioRig nomusic(QStringLiteral("NOMUSIC"));
    nomusic.startPlaylist(0.5);
    nomusic.audio->playShoppingMusic();
    nomusic.audio->startMusic(2);
    EXPECT_TRUE(nomusic.device.take().isEmpty());

    AudioRig off;
    off.view.marks[MenuMark::AudioMusic] = false;
    off.audio->loadSounds(false);
    off.audio->playShoppingMusic();
    off.audio->startMusic(1);
    EXPECT_TRUE(off.device.take().isEmpty());

    AudioRig rig;
    rig.startPlaylist(0.4);
    rig.device.take();
    // Track numbers 6 and -1 leave both the log and the current track unchanged; 5 plays and
    // becomes current.
    rig.audio->startMusic(6);
    rig.audio->startMusic(-1);
    EXPECT_TRUE(rig.device.take().isEmpty());
    EXPECT_EQ(rig.audio->currentTrack(), 3);
    rig.audio->startMusic(5);
    EXPECT_EQ(rig.device.take(), QStringList{"music music5.mp3"});
    EXPECT_EQ(rig.audio->currentTrack(), 5);
}

TEST(MusicWindow, ShowHideAndUnloadAsTheConsoleAsks) {
    AudioRig rig;
    rig.audio->loadSounds(false);
    // Hiding a window that is not there creates it hidden, with its timer running.
    rig.audio->hideMusicWindow();
    ASSERT_NE(rig.audio->musicWindow(), nullptr);
    EXPECT_FALSE(rig.audio->musicWindow()->isVisible());
    EXPECT_TRUE(rig.audio->musicWindow()->timer().isActive());
    rig.audio->showMusicWindow();
    EXPECT_TRUE(rig.audio->musicWindow()->isVisible());
    rig.audio->hideMusicWindow();
    EXPECT_FALSE(rig.audio->musicWindow()->isVisible());

    rig.audio->startMusic(2);
    rig.device.take();
    // Unloading stops the music and drops the window; the drawn start is read again at the next
    // load.
    rig.audio->unloadMusic();
    EXPECT_EQ(rig.device.take(), QStringList{"stop music"});
    EXPECT_EQ(rig.audio->musicWindow(), nullptr);
    // Loading again prepares the playlist; the next tick plays.
    rig.random.values = {0.0};
    rig.audio->loadMusic();
    // The drawn value 0.0 gives current 1, and the device is idle, so the first tick plays music2.
    rig.audio->onMusicTimer();
    EXPECT_EQ(rig.device.take(), QStringList{"music music2.mp3"});

    // Showing creates it when missing.
    AudioRig fresh;
    fresh.audio->showMusicWindow();
    ASSERT_NE(fresh.audio->musicWindow(), nullptr);
    EXPECT_TRUE(fresh.audio->musicWindow()->isVisible());
}

TEST(MusicWindow, ItsCloseBoxUnloadsItAndStopsTheMusic) {
    AudioRig rig;
    rig.startPlaylist(0.0);
    rig.audio->showMusicWindow();
    QPointer<MusicWindow> window = rig.audio->musicWindow();
    rig.device.take();
    // The close box takes the same path as unloading: music stops and GameAudio forgets the window
    // at once.
    window->close();
    EXPECT_EQ(rig.device.take(), QStringList{"stop music"});
    EXPECT_EQ(rig.audio->musicWindow(), nullptr);
    // The window object itself is freed only when posted deferred deletes are delivered, so the
    // guarded pointer turns null only after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace kv
