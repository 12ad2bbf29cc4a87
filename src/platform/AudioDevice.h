#pragma once

#include <QString>

namespace kv {

// The sound output the audio module plays through: numbered wave channels, one file each, and
// one music player for a compressed track. Every operation fails quietly: without a device the
// game stays silent.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the wave file of a channel, replacing what the channel held; false when the file
    // cannot be read (the channel then stays empty and plays nothing).
    virtual bool openChannel(int channel, const QString& path) = 0;
    // Stops the channel and lets its file go.
    virtual void closeChannel(int channel) = 0;
    // Unmutes the channel and plays its file from the start, cutting off what it still played.
    virtual void playChannel(int channel) = 0;
    // Mutes, rewinds and stops the channel.
    virtual void stopChannel(int channel) = 0;

    // Starts the file at once in place of whatever played; false when it cannot be played.
    virtual bool playMusic(const QString& path) = 0;
    virtual void stopMusic() = 0;
    // True while a track is playing; false once it has ended, was stopped or never started.
    virtual bool isMusicPlaying() const = 0;
};

} // namespace kv
