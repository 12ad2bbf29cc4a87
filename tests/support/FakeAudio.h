#pragma once

#include "platform/AudioDevice.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <map>

namespace kv::test {

// An audio device that records what it is told, by file name ("open 3 puShield.wav",
// "play 3", "stop 3", "close 3", "music music2.mp3", "stop music"). Files named in `missing`
// fail to open or play; a track plays until the test ends it (`musicPlaying = false`).
class RecordingAudioDevice : public AudioDevice {
public:
    QStringList log;
    QSet<QString> missing;
    std::map<int, QString> openChannels;
    bool musicPlaying = false;

    bool openChannel(int channel, const QString& path) override {
        const QString name = QFileInfo(path).fileName();
        log << QStringLiteral("open %1 %2").arg(channel).arg(name);
        if (missing.contains(name)) {
            openChannels.erase(channel);
            return false;
        }
        openChannels[channel] = path;
        return true;
    }
    void closeChannel(int channel) override {
        log << QStringLiteral("close %1").arg(channel);
        openChannels.erase(channel);
    }
    void playChannel(int channel) override { log << QStringLiteral("play %1").arg(channel); }
    void stopChannel(int channel) override { log << QStringLiteral("stop %1").arg(channel); }
    bool playMusic(const QString& path) override {
        const QString name = QFileInfo(path).fileName();
        log << QStringLiteral("music ") + name;
        musicPlaying = !missing.contains(name);
        return musicPlaying;
    }
    void stopMusic() override {
        log << QStringLiteral("stop music");
        musicPlaying = false;
    }
    bool isMusicPlaying() const override { return musicPlaying; }

    // The log since the last call.
    QStringList take() {
        QStringList out = log;
        log.clear();
        return out;
    }
};

} // namespace kv::test
