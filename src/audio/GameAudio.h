#pragma once

#include "audio/Audio.h"
#include "audio/MusicWindow.h"
#include "core/ports/ShopView.h"

#include <QString>

#include <array>
#include <memory>

namespace kv {

class AudioDevice;
class GameView;
class Random;

// The game's sound effects and music over an audio device.
//
// Effect i plays on channel i. Effects sound only while the menu's "Enable Sound Effects" is
// checked and the command line holds no "nosound"; music only while "Enable Music" is checked and
// the command line holds no "nomusic". The playlist is driven by the music window's 2000 ms timer
// on the game's own thread: at each tick, when no track is playing, the next one starts.
class GameAudio : public Audio {
public:
    static constexpr int kNumEffects = 9;
    static constexpr int kNumTracks = 6; // the shopping track and five in the playlist

    struct Services {
        AudioDevice& device;
        const GameView& view; // the menu marks
        const ShopView& shop; // whether the shop window is shown
        Random& random;
        QString programFolder;
        QString commandLine;
        // The window the music window is placed over; may be none.
        QWidget* mainWindow = nullptr;
    };

    explicit GameAudio(Services services);
    ~GameAudio() override;

    void playSound(int effect) override;
    void loadSounds(bool effects) override;
    void reloadSounds() override;
    void stopSound(int effect) override;
    void loadMusic() override;
    void startMusic(int track) override;
    void playNextTrack() override;
    void showMusicWindow() override;
    void hideMusicWindow() override;
    void unloadMusic() override;

    // The playlist timer's step: the next track when none is playing.
    void onMusicTimer();

    // The playlist track last started (1 to 5), 0 before any.
    int currentTrack() const { return currentTrack_; }
    const QString& musicFile(int track) const {
        return musicFiles_[static_cast<std::size_t>(track)];
    }
    // The music window while it is loaded, else null.
    MusicWindow* musicWindow() { return musicWindow_.get(); }

private:
    bool soundAllowed() const;
    bool musicAllowed() const;
    void fillMusicFiles();
    MusicWindow& ensureMusicWindow();
    QString soundPath(const char* file) const;

    Services services_;
    std::array<QString, kNumTracks> musicFiles_;
    int currentTrack_ = 0;
    std::unique_ptr<MusicWindow> musicWindow_;
};

} // namespace kv
