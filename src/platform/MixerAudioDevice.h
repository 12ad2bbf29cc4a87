#pragma once

#include "platform/AudioDevice.h"

#include <array>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kv {

// The sound output over SDL_mixer: nine wave channels and the music player.
//
// The device is opened on first use, so a run with neither effects nor music never touches the
// sound system. SDL is told to leave the process's signal handlers alone, so Ctrl+C still ends a
// game started from a terminal. Without a usable device (no sound card and no SDL_AUDIODRIVER)
// every operation does nothing and the game runs silently. Nothing is called back from SDL's
// audio thread: the end of a track is seen by asking isMusicPlaying.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 9;

    MixerAudioDevice() = default;
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    bool openChannel(int channel, const QString& path) override;
    void closeChannel(int channel) override;
    void playChannel(int channel) override;
    void stopChannel(int channel) override;
    bool playMusic(const QString& path) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    // Opens the device if that has not been tried yet; true when it is open.
    bool ensureOpen();

private:
    enum class State { Untried, Open, Unavailable };
    static bool validChannel(int channel) { return channel >= 0 && channel < kChannels; }
    void freeMusic();

    State state_ = State::Untried;
    std::array<Mix_Chunk*, kChannels> chunks_{};
    Mix_Music* music_ = nullptr;
};

} // namespace kv
