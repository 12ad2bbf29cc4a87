#pragma once

#include "core/ports/SoundPlayer.h"

namespace kv {

// Sound effects and the music playlist: what the start-up, the menus, the shop and the console
// call. Effect numbers are 0 to 8 (the powerup effects are the powerup slot + 3); track 0 is the
// shopping music and tracks 1 to 5 the playlist.
class Audio : public SoundPlayer {
public:
    static constexpr int kShoppingTrack = 0;

    // --- sound effects ---
    // Fills the list of music files and, when `effects`, opens the nine effects.
    virtual void loadSounds(bool effects) = 0;
    // Lets every effect go and opens the nine again.
    virtual void reloadSounds() = 0;
    // Mutes and stops one effect (0 to 8), whatever the menu says.
    virtual void stopSound(int effect) = 0;

    // --- music ---
    // Loads the hidden music window with its playlist timer and picks where the playlist starts
    // (only with music switched on in the menu).
    virtual void loadMusic() = 0;
    // Plays one track (0 to 5) at once; anything else is ignored.
    virtual void startMusic(int track) = 0;
    // Starts the track after the current one, unless the shop window is open.
    virtual void playNextTrack() = 0;
    // The music window "Music Control": shown or hidden (created first when missing, which
    // starts the playlist timer), or closed, which stops the music and the timer.
    virtual void showMusicWindow() = 0;
    virtual void hideMusicWindow() = 0;
    virtual void unloadMusic() = 0;

    // The shop window opens: the shopping track starts at once. While the shop window is shown
    // the playlist does not move on.
    void playShoppingMusic() { startMusic(kShoppingTrack); }
};

// Plays nothing: the game runs silently.
class SilentAudio : public Audio {
public:
    void playSound(int) override {}
    void loadSounds(bool) override {}
    void reloadSounds() override {}
    void stopSound(int) override {}
    void loadMusic() override {}
    void startMusic(int) override {}
    void playNextTrack() override {}
    void showMusicWindow() override {}
    void hideMusicWindow() override {}
    void unloadMusic() override {}
};

} // namespace kv
