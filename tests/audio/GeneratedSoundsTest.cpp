#include <korvanth_sounds.h>

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace ks = korvanth::sounds;

struct Decoded {
    SF_INFO info{};
    std::vector<float> samples; // interleaved
};

bool decode(const std::string& name, Decoded& out) {
    const std::string path = std::string(KORVANTH_SOUNDS_DIR) + "/" + name;
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &out.info);
    if (!f)
        return false;
    out.samples.resize(static_cast<std::size_t>(out.info.frames * out.info.channels));
    const sf_count_t read = sf_readf_float(f, out.samples.data(), out.info.frames);
    sf_close(f);
    out.samples.resize(static_cast<std::size_t>(read * out.info.channels));
    return true;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double e = 0;
    for (std::size_t i = from; i < to; ++i)
        e += double(s[i]) * s[i];
    return std::sqrt(e / double(std::max<std::size_t>(1, to - from)));
}

double peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// The file's container, rate and channels, and a level that is clearly heard but never clipped.
void expectAudible(const Decoded& d, const char* file, int type, int channels) {
    EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, type) << file;
    EXPECT_EQ(d.info.samplerate, ks::kSampleRate) << file;
    EXPECT_EQ(d.info.channels, channels) << file;
    EXPECT_GT(peak(d.samples), 0.5) << file;
    EXPECT_LT(peak(d.samples), 1.0) << file;
}

TEST(GeneratedSounds, EveryEffectIsAShortAudibleMonoWaveOfItsLength) {
    for (const auto& e : ks::kEffects) {
        Decoded d;
        ASSERT_TRUE(decode(e.file, d)) << e.file;
        expectAudible(d, e.file, SF_FORMAT_WAV, 1);
        EXPECT_EQ(d.info.frames, std::lround(e.seconds * ks::kSampleRate)) << e.file;
        EXPECT_LE(e.seconds, 2.0);
        EXPECT_GT(rms(d.samples, 0, d.samples.size()), 0.03) << e.file;
        // It starts and ends without a click.
        EXPECT_LT(std::fabs(d.samples.front()), 0.01) << e.file;
        EXPECT_LT(std::fabs(d.samples.back()), 0.01) << e.file;
    }
}

TEST(GeneratedSounds, EveryTrackIsAMinuteOrMoreOfMusicWithoutGapsThatLoopsWithoutAJump) {
    for (const auto& t : ks::kTracks) {
        Decoded d;
        ASSERT_TRUE(decode(t.file, d)) << t.file;
        expectAudible(d, t.file, SF_FORMAT_MPEG, 2);
        ASSERT_EQ(d.info.channels, 2);
        const long expected = std::lround(t.seconds() * ks::kSampleRate);
        // Within one MP3 frame of the length written.
        EXPECT_NEAR(double(d.info.frames), double(expected), 1152.0) << t.file;
        EXPECT_GE(t.seconds(), 60.0) << t.file;
        // Music all the way through: no quiet second anywhere.
        const std::size_t second = 2 * ks::kSampleRate;
        for (std::size_t at = 0; at + second <= d.samples.size(); at += second)
            EXPECT_GT(rms(d.samples, at, at + second), 0.03) << t.file << " at " << at / second;
        // The end flows into the start: the step across the seam is no bigger than the music's
        // own steps from sample to sample.
        double largestStep = 0;
        for (std::size_t i = 2; i < d.samples.size(); ++i)
            largestStep = std::max(largestStep, double(std::fabs(d.samples[i] - d.samples[i - 2])));
        const std::size_t n = d.samples.size();
        EXPECT_LE(std::fabs(d.samples[0] - d.samples[n - 2]), largestStep) << t.file;
        EXPECT_LE(std::fabs(d.samples[1] - d.samples[n - 1]), largestStep) << t.file;
    }
}

} // namespace
