// The sound effects and music tracks of the Korvanth client: the files make_sounds writes
// into the "sounds" folder beside the game executable, and their lengths.
#pragma once

#include <array>

namespace korvanth::sounds {

inline constexpr const char* kFolder = "sounds";
inline constexpr int kSampleRate = 44100;

// The nine effects, index = effect number (and mixer channel). Mono 16-bit WAV.
struct Effect {
    const char* file;
    double seconds;
};
inline constexpr std::array<Effect, 9> kEffects{{
    {"capture.wav", 0.9},
    {"bounce.wav", 0.3},
    {"error.wav", 0.4},
    {"puShield.wav", 1.3},
    {"puTurbo.wav", 1.0},
    {"puChargedTail.wav", 1.1},
    {"puLongTail.wav", 1.6},
    {"puLaser.wav", 0.45},
    {"puMissile.wav", 1.8},
}};

// The six tracks, index = track number: 0 the shopping music, 1 to 5 the playlist. Stereo MP3,
// a whole number of 4/4 bars long.
struct Track {
    const char* file;
    int beatsPerMinute;
    int bars;
    constexpr double seconds() const { return bars * 4 * 60.0 / beatsPerMinute; }
};
inline constexpr std::array<Track, 6> kTracks{{
    {"music_shopping.mp3", 96, 28},
    {"music1.mp3", 116, 32},
    {"music2.mp3", 138, 36},
    {"music3.mp3", 76, 20},
    {"music4.mp3", 124, 32},
    {"music5.mp3", 104, 28},
}};

} // namespace korvanth::sounds
