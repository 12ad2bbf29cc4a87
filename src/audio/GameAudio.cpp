#include "audio/GameAudio.h"

#include "core/Startup.h"
#include "core/ports/GameView.h"
#include "core/ports/Random.h"
#include "platform/AudioDevice.h"

#include <korvanth_sounds.h>

#include <QFileInfo>

#include <algorithm>

namespace kv {

namespace sounds = korvanth::sounds;

GameAudio::GameAudio(Services services) : services_(std::move(services)) {}

GameAudio::~GameAudio() = default;

QString GameAudio::soundPath(const char* file) const {
    return services_.programFolder + QLatin1Char('/') + QLatin1String(sounds::kFolder) +
           QLatin1Char('/') + QLatin1String(file);
}

bool GameAudio::soundAllowed() const {
    return services_.view.isMenuChecked(MenuMark::AudioSfx) &&
           !commandLineHas(services_.commandLine, QStringLiteral("nosound"));
}

bool GameAudio::musicAllowed() const {
    return services_.view.isMenuChecked(MenuMark::AudioMusic) &&
           !commandLineHas(services_.commandLine, QStringLiteral("nomusic"));
}

// --- sound effects ---

void GameAudio::fillMusicFiles() {
    for (int t = 0; t < kNumTracks; ++t)
        musicFiles_[static_cast<std::size_t>(t)] =
            soundPath(sounds::kTracks[static_cast<std::size_t>(t)].file);
}

void GameAudio::loadSounds(bool effects) {
    fillMusicFiles();
    if (!effects)
        return;
    // A file that cannot be read leaves its channel silent; the others still open.
    for (int i = 0; i < kNumEffects; ++i)
        services_.device.openChannel(i,
                                     soundPath(sounds::kEffects[static_cast<std::size_t>(i)].file));
}

void GameAudio::reloadSounds() {
    for (int i = kNumEffects - 1; i >= 0; --i)
        services_.device.closeChannel(i);
    loadSounds(true);
}

void GameAudio::playSound(int effect) {
    if (!soundAllowed() || effect < 0 || effect >= kNumEffects)
        return;
    services_.device.playChannel(effect);
}

void GameAudio::stopSound(int effect) {
    if (effect >= 0 && effect < kNumEffects)
        services_.device.stopChannel(effect);
}

// --- music ---

MusicWindow& GameAudio::ensureMusicWindow() {
    if (!musicWindow_) {
        musicWindow_ =
            std::make_unique<MusicWindow>([this] { onMusicTimer(); }, services_.mainWindow);
        // Closed with its close box, the window unloads as it does on the console's word; it
        // goes once its own event handling is over.
        musicWindow_->onClose = [this] {
            services_.device.stopMusic();
            musicWindow_->timer().stop();
            musicWindow_.release()->deleteLater();
        };
    }
    return *musicWindow_;
}

void GameAudio::loadMusic() {
    if (!services_.view.isMenuChecked(MenuMark::AudioMusic))
        return;
    ensureMusicWindow();
    // 1 to 4, with 1 twice as likely as the others: the playlist then starts one further on.
    const int drawn = static_cast<int>(5.0 * services_.random.next());
    currentTrack_ = std::clamp(drawn, 1, 5);
}

void GameAudio::startMusic(int track) {
    if (!musicAllowed() || track < 0 || track >= kNumTracks)
        return;
    MusicWindow& window = ensureMusicWindow();
    const QString& file = musicFiles_[static_cast<std::size_t>(track)];
    const bool playing = !file.isEmpty() && services_.device.playMusic(file);
    window.showTrack(playing ? QFileInfo(file).fileName() : QString());
    // A track that cannot be played still counts as started, so the next tick moves on to the
    // following one instead of retrying this one for ever.
    if (track >= 1)
        currentTrack_ = track;
}

void GameAudio::playNextTrack() {
    if (services_.shop.isShopVisible())
        return;
    const int next = currentTrack_ + 1;
    startMusic(next > 5 ? 1 : next);
}

void GameAudio::onMusicTimer() {
    if (services_.device.isMusicPlaying())
        return;
    if (musicWindow_)
        musicWindow_->showTrack(QString());
    playNextTrack();
}

void GameAudio::showMusicWindow() {
    MusicWindow& window = ensureMusicWindow();
    window.show();
    window.raise();
}

void GameAudio::hideMusicWindow() {
    ensureMusicWindow().hide();
}

void GameAudio::unloadMusic() {
    services_.device.stopMusic();
    musicWindow_.reset();
}

} // namespace kv
