#pragma once

#include "core/ports/GameView.h"

#include <array>
#include <functional>

namespace kv {

class SettingsStore;

// The check marks of the Settings menu, which are the game's live settings, loaded from and
// stored to the "audio" and "misc" sections of the settings store.
class MenuSettings {
public:
    explicit MenuSettings(SettingsStore& store);

    // Reads the stored values into the marks (the window's load handler).
    void load();

    bool isChecked(MenuMark item) const { return marks_[index(item)]; }

    // Menu item handlers. `applyMusic` starts (true) or stops the music after the toggle.
    void clickAudioMusic(const std::function<void(bool)>& applyMusic);
    void clickAudioSfx();
    void clickUpdates();
    // Never, Only while clicking or Always.
    void clickDirectionalLine(MenuMark item);
    // Stars or Quarks.
    void clickBackgroundObjects(MenuMark item);

    // Called after any mark changes, so the menu can show it.
    std::function<void()> onChanged;

private:
    static std::size_t index(MenuMark m) { return static_cast<std::size_t>(m); }
    void set(MenuMark item, bool on) { marks_[index(item)] = on; }
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    void changed();

    SettingsStore& store_;
    std::array<bool, 8> marks_{};
};

} // namespace kv
