#include "platform/MixerAudioDevice.h"
#include "audio/GameAudio.h"
#include "support/Fakes.h"

#include <korvanth_sounds.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace kv {
namespace {

const QString kSounds = QStringLiteral(KORVANTH_SOUNDS_DIR);

// Writes a short stereo MP3 of a soft tone.
bool writeToneMp3(const QString& path, double seconds) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    std::vector<float> data(static_cast<std::size_t>(seconds * 44100) * 2);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = 0.3f * float(std::sin(2 * 3.14159265 * 440 * double(i / 2) / 44100));
    const auto frames = static_cast<sf_count_t>(data.size() / 2);
    const bool ok = sf_writef_float(f, data.data(), frames) == frames;
    return sf_close(f) == 0 && ok;
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

// Holds SDL's mixing back while it lives: SDL mixes under the open device's lock, so no channel
// plays on (or ends) meanwhile, however long the test takes between two looks.
class MixingHeld {
public:
    MixingHeld() {
        for (SDL_AudioDeviceID id = 1; id <= 16 && !device_; ++id)
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
                device_ = id;
        if (device_)
            SDL_LockAudioDevice(device_);
    }
    ~MixingHeld() {
        if (device_)
            SDL_UnlockAudioDevice(device_);
    }
    MixingHeld(const MixingHeld&) = delete;
    MixingHeld& operator=(const MixingHeld&) = delete;
    bool holds() const { return device_ != 0; }

private:
    SDL_AudioDeviceID device_ = 0;
};

// Runs over SDL's dummy driver (SDL_AUDIODRIVER=dummy), which mixes in real time without a
// sound card.
TEST(MixerAudioDevice, PlaysAShortTrackToItsEndAndEffectsOnNineChannels) {
    QTemporaryDir dir;
    const QString track = dir.filePath(QStringLiteral("short.mp3"));
    ASSERT_TRUE(writeToneMp3(track, 0.4));

    MixerAudioDevice device;
    ASSERT_TRUE(device.ensureOpen());
    EXPECT_EQ(Mix_AllocateChannels(-1), 9);
    // SDL left the terminal's Ctrl+C alone.
    struct sigaction action {};
    sigaction(SIGINT, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);

    EXPECT_FALSE(device.isMusicPlaying());
    ASSERT_TRUE(device.playMusic(track));
    EXPECT_TRUE(device.isMusicPlaying());
    EXPECT_TRUE(waitUntil([&] { return !device.isMusicPlaying(); }, 10000));

    EXPECT_FALSE(device.playMusic(dir.filePath(QStringLiteral("none.mp3"))));
    EXPECT_FALSE(device.isMusicPlaying());

    const QString effect = kSounds + QStringLiteral("/puMissile.wav");
    // With the mixing held back, the effects (1.8 s and 0.45 s long) cannot end before they
    // are looked at.
    MixingHeld held;
    ASSERT_TRUE(held.holds());
    ASSERT_TRUE(device.openChannel(8, effect));
    device.playChannel(8);
    EXPECT_EQ(Mix_Playing(8), 1);
    // Another effect sounds alongside; a stopped one stays silent.
    ASSERT_TRUE(device.openChannel(7, kSounds + QStringLiteral("/puLaser.wav")));
    device.playChannel(7);
    EXPECT_EQ(Mix_Playing(7), 1);
    EXPECT_EQ(Mix_Playing(8), 1);
    device.stopChannel(8);
    EXPECT_EQ(Mix_Playing(8), 0);
    EXPECT_EQ(Mix_Playing(7), 1);
    EXPECT_FALSE(device.openChannel(9, effect));
    EXPECT_FALSE(device.openChannel(2, dir.filePath(QStringLiteral("none.wav"))));
    device.playChannel(2); // an empty channel plays nothing and does not fail
    EXPECT_EQ(Mix_Playing(2), 0);
}

// SDL's disk driver writes the mixed output to a file: the effect really reaches it.
TEST(MixerAudioDevice, AnEffectReachesTheMixedOutput) {
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("mixed.raw"));
    const QByteArray savedDriver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    {
        MixerAudioDevice device;
        ASSERT_TRUE(device.openChannel(0, kSounds + QStringLiteral("/capture.wav")));
        device.playChannel(0);
        EXPECT_TRUE(waitUntil([] { return Mix_Playing(0) == 0; }, 10000));
    }
    qputenv("SDL_AUDIODRIVER", savedDriver);
    qunsetenv("SDL_DISKAUDIOFILE");

    QFile raw(output);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Signed 16-bit stereo: somewhere the capture burst sounds loud.
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
    int loudest = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    EXPECT_GT(loudest, 8000);
}

// SDL's disk driver in place of the test's own, for as long as it lives: the mixed output goes
// to `path` as raw samples, at the pace it would be heard.
class DiskOutput {
public:
    explicit DiskOutput(const QString& path)
        : path_(path), savedDriver_(qgetenv("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
    }
    ~DiskOutput() {
        qputenv("SDL_AUDIODRIVER", savedDriver_);
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    DiskOutput(const DiskOutput&) = delete;
    DiskOutput& operator=(const DiskOutput&) = delete;

    // The bytes written so far.
    qint64 size() const { return QFileInfo(path_).size(); }
    // Waits until the output holds `bytes` bytes; the limit only stops a test that would hang.
    bool waitForSize(qint64 bytes) const {
        return waitUntil([&] { return size() >= bytes; }, 30000);
    }
    // The loudest sample of signed 16-bit output in bytes [from, to).
    int loudest(qint64 from, qint64 to) const {
        QFile raw(path_);
        if (!raw.open(QIODevice::ReadOnly) || !raw.seek(from & ~qint64(1)))
            return -1;
        const QByteArray bytes = raw.read(to - (from & ~qint64(1)));
        const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
        int most = 0;
        for (qsizetype i = 0; i < bytes.size() / 2; ++i)
            most = std::max(most, std::abs(int(samples[i])));
        return most;
    }

private:
    QString path_;
    QByteArray savedDriver_;
};

// A powerup's effect is muted and stopped when the powerup ends: the next time it plays it must
// be heard again. Shown on the real output; every wait is for bytes of output, not for time.
TEST(SoundEffectsOutput, AnEffectStoppedWhileItSoundsIsHeardAgainAtItsNextPlay) {
    QTemporaryDir dir;
    DiskOutput output(dir.filePath(QStringLiteral("mixed.raw")));
    MixerAudioDevice device;
    test::FakeView view;
    test::FakeShop shop;
    test::FakeRandom random;
    GameAudio audio({device, view, shop, random, QFileInfo(kSounds).path(), QString()});
    constexpr int kShield = 3; // the Shield powerup's effect, 1.3 s long
    audio.loadSounds(true);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    const qint64 perSecond = qint64(rate) * channels * 2;
    // What may still be on its way to the file when the test looks: the block being mixed and
    // the file's write buffer (a few kilobytes each), with room to spare.
    const qint64 inFlight = 64 * 1024;
    constexpr int kLoud = 8000;

    audio.playSound(kShield);
    ASSERT_TRUE(waitUntil([&] { return output.loudest(0, output.size()) > kLoud; }, 30000));

    audio.stopSound(kShield);
    const qint64 stoppedAt = output.size();
    const qint64 quietFrom = stoppedAt + inFlight;
    ASSERT_TRUE(output.waitForSize(quietFrom + perSecond / 4));
    EXPECT_EQ(output.loudest(quietFrom, quietFrom + perSecond / 4), 0) << "silent once stopped";

    audio.playSound(kShield);
    const qint64 playedAgainAt = output.size();
    ASSERT_TRUE(output.waitForSize(playedAgainAt + inFlight + perSecond * 13 / 10));
    EXPECT_GT(output.loudest(playedAgainAt, playedAgainAt + inFlight + perSecond * 13 / 10), kLoud)
        << "heard again";
}

TEST(MixerAudioDevice, WithoutADeviceEverythingStaysSilent) {
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        MixerAudioDevice device;
        EXPECT_FALSE(device.ensureOpen());
        EXPECT_FALSE(device.openChannel(0, kSounds + QStringLiteral("/capture.wav")));
        device.playChannel(0);
        device.stopChannel(0);
        EXPECT_FALSE(device.playMusic(kSounds + QStringLiteral("/music1.mp3")));
        EXPECT_FALSE(device.isMusicPlaying());
        device.stopMusic();
    }
    qputenv("SDL_AUDIODRIVER", saved);
}

} // namespace
} // namespace kv
