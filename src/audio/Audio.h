#pragma once

#include "core/Services.h"

namespace kv {

// Sound effects and the music playlist.
class Audio : public SoundPlayer {
public:
    // Loads the sound effects (when `effects`) and fills the list of music files.
    virtual void loadSounds(bool effects) = 0;
    // Loads the music player and its playlist timer.
    virtual void loadMusic() = 0;
    virtual void playNextTrack() = 0;
    // Closes the music player: the track and the playlist stop.
    virtual void stopMusic() = 0;
    // The shop window opens: the shopping track starts at once. No music is built yet, so
    // nothing plays.
    virtual void playShoppingMusic() {}
};

// Plays nothing: the game runs silently.
class SilentAudio : public Audio {
public:
    void playSound(int) override {}
    void stopSound(int) override {}
    void loadSounds(bool) override {}
    void loadMusic() override {}
    void playNextTrack() override {}
    void stopMusic() override {}
};

} // namespace kv
