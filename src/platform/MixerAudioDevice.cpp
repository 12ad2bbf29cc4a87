/*
 * Plays effects and music through SDL_mixer, opening the device lazily. openChannel and playMusic
 * call ensureOpen, while every other call does nothing until the state is Open. Each channel owns
 * at most one loaded chunk in chunks_, and one track is held in music_. Both are freed before
 * being replaced and when the device is destroyed.
 */
#include "platform/MixerAudioDevice.h"

#include <QFile>
#include <QtGlobal>

#include <SDL.h>
#include <SDL_mixer.h>

namespace kv {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024; // about 23 ms: effects start without a noticeable lag
} // namespace

MixerAudioDevice::~MixerAudioDevice() {
    // Nothing can have been loaded unless the device opened, so there is nothing to release.
    if (state_ != State::Open)
        return;
    Mix_HaltChannel(-1);
    for (int c = 0; c < kChannels; ++c)
        closeChannel(c);
    freeMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::ensureOpen() {
    if (state_ != State::Untried)
        return state_ == State::Open;
    // Marked unavailable before trying, so a failed open is attempted only once and later calls
    // return false at once.
    state_ = State::Unavailable;
    // SDL would otherwise catch SIGINT and SIGTERM for its own event queue, which this program
    // never reads: Ctrl+C would no longer end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        qWarning("Sound and music are off: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        qWarning("Sound and music are off: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL_mixer mixes eight channels unless told otherwise; every effect has its own.
    Mix_AllocateChannels(kChannels);
    state_ = State::Open;
    return true;
}

bool MixerAudioDevice::openChannel(int channel, const QString& path) {
    if (!validChannel(channel) || !ensureOpen())
        return false;
    // Frees the channel's previous chunk first; a failed load then leaves the slot null, so
    // playChannel plays nothing on it.
    closeChannel(channel);
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    chunks_[static_cast<std::size_t>(channel)] = chunk;
    return chunk != nullptr;
}

void MixerAudioDevice::closeChannel(int channel) {
    if (!validChannel(channel) || state_ != State::Open)
        return;
    Mix_Chunk*& chunk = chunks_[static_cast<std::size_t>(channel)];
    if (!chunk)
        return;
    // Halted before it is freed, so the mixer no longer reads the chunk.
    Mix_HaltChannel(channel);
    Mix_FreeChunk(chunk);
    chunk = nullptr;
}

void MixerAudioDevice::playChannel(int channel) {
    if (!validChannel(channel) || state_ != State::Open)
        return;
    Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(channel)];
    if (!chunk)
        return;
    // stopChannel leaves the volume at zero, so it is restored before each play.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioDevice::stopChannel(int channel) {
    if (!validChannel(channel) || state_ != State::Open)
        return;
    Mix_Volume(channel, 0);
    Mix_HaltChannel(channel);
}

bool MixerAudioDevice::playMusic(const QString& path) {
    if (!ensureOpen())
        return false;
    freeMusic();
    music_ = Mix_LoadMUS(QFile::encodeName(path).constData());
    if (!music_)
        return false;
    if (Mix_PlayMusic(music_, 1) != 0) {
        freeMusic();
        return false;
    }
    return true;
}

void MixerAudioDevice::stopMusic() {
    if (state_ == State::Open)
        Mix_HaltMusic();
}

bool MixerAudioDevice::isMusicPlaying() const {
    // music_ is null after a failed load or play, so a track that never started reports false.
    return state_ == State::Open && music_ && Mix_PlayingMusic() != 0;
}

void MixerAudioDevice::freeMusic() {
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

} // namespace kv
