#pragma once

namespace kv {

// Plays one sound effect (0..8) if sound effects are enabled.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playSound(int effect) = 0;
    // Silences one effect that may still be playing.
    virtual void stopSound(int effect) = 0;
};

} // namespace kv
