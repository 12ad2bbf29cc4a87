/*
 * Keeps the eight Settings-menu check marks in an array and mirrors them to the settings store.
 * The constructor sets the marks the menu starts with, and load() overwrites them from the "audio"
 * and "misc" sections. Each click handler toggles a mark, keeps its group consistent, writes the
 * new value back and calls onChanged so the menu can redraw. The three directional-line marks form
 * a group, and the two background marks are a pair kept opposite.
 */
#include "ui/MenuSettings.h"

#include "core/ports/SettingsStore.h"

#include <exception>

namespace kv {

namespace {
const QString kAudio = QStringLiteral("audio");
const QString kMisc = QStringLiteral("misc");
const QString kMusic = QStringLiteral("music");
const QString kSfx = QStringLiteral("sfx");
const QString kDirectionalLine = QStringLiteral("directionalLine");
const QString kQuarks = QStringLiteral("quarks");
const QString kUpdates = QStringLiteral("updates");

// Ties each directional-line mark to the word stored under misc/directionalLine; load() and
// clickDirectionalLine() both walk this table.
struct DirLineChoice {
    MenuMark item;
    const char* word;
};
constexpr DirLineChoice kDirLineChoices[] = {
    {MenuMark::DirLineNever, "never"},
    {MenuMark::DirLineClick, "click"},
    {MenuMark::DirLineAlways, "always"},
};
} // namespace

MenuSettings::MenuSettings(SettingsStore& store) : store_(store) {
    // The marks as the menu is created, before the stored settings are applied.
    set(MenuMark::AudioMusic, true);
    set(MenuMark::AudioSfx, true);
    set(MenuMark::QuarkStars, true);
    set(MenuMark::DirLineNever, true);
    set(MenuMark::Updates, true);
}

// After trimming, it accepts "true" or "false" in any letter case, or any number, where nonzero
// means true: " TRUE " gives true, "0.0" false, "2" true, and "yes" falls back to defaultValue.
bool MenuSettings::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const QString text = store_.value(section, key, boolText(defaultValue)).trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double n = text.toDouble(&isNumber);
    if (isNumber)
        return n != 0.0;
    return defaultValue; // a hand-edited value that is neither: keep the default
}

void MenuSettings::load() {
    set(MenuMark::AudioMusic, readBool(kAudio, kMusic, true));
    set(MenuMark::AudioSfx, readBool(kAudio, kSfx, true));
    // Lower-cased so that "Always" matches the table word "always".
    const QString dirLine =
        store_.value(kMisc, kDirectionalLine, QStringLiteral("click")).toLower();
    // Only the exact, case-sensitive word "stars" chooses stars; any other stored text, "Stars"
    // included, selects quarks.
    const bool stars =
        store_.value(kMisc, kQuarks, QStringLiteral("stars")) == QLatin1String("stars");
    set(MenuMark::QuarkStars, stars);
    set(MenuMark::QuarkQuarks, !stars);
    // A matching word checks its mark and clears the other two; a word matching none leaves all
    // three as they were, which straight after construction means Never.
    for (const auto& choice : kDirLineChoices) {
        if (dirLine == QLatin1String(choice.word)) {
            for (const auto& other : kDirLineChoices)
                set(other.item, other.item == choice.item);
        }
    }
    set(MenuMark::Updates, readBool(kMisc, kUpdates, true));
    changed();
}

void MenuSettings::clickAudioMusic(const std::function<void(bool)>& applyMusic) {
    // The mark and the menu change before the music is applied, so the menu shows the new state
    // even when applyMusic throws a std::exception, which is swallowed below.
    const bool on = !isChecked(MenuMark::AudioMusic);
    set(MenuMark::AudioMusic, on);
    changed();
    // Starting or stopping the music may fail; the setting is stored all the same.
    try {
        if (applyMusic)
            applyMusic(on);
    } catch (const std::exception&) {
    }
    store_.setValue(kAudio, kMusic, boolText(on));
}

void MenuSettings::clickAudioSfx() {
    const bool on = !isChecked(MenuMark::AudioSfx);
    set(MenuMark::AudioSfx, on);
    changed();
    store_.setValue(kAudio, kSfx, boolText(on));
}

void MenuSettings::clickUpdates() {
    const bool on = !isChecked(MenuMark::Updates);
    set(MenuMark::Updates, on);
    changed();
    store_.setValue(kMisc, kUpdates, boolText(on));
}

// Clicking an unchecked choice checks it, clears the other two and stores its word; clicking the
// checked choice only clears its own mark, leaving none checked and the stored word unchanged.
void MenuSettings::clickDirectionalLine(MenuMark item) {
    const bool on = !isChecked(item);
    set(item, on);
    if (on) {
        for (const auto& choice : kDirLineChoices) {
            if (choice.item == item)
                store_.setValue(kMisc, kDirectionalLine, QLatin1String(choice.word));
            else
                set(choice.item, false);
        }
    }
    changed();
}

// Toggles the clicked mark and sets its partner to the opposite: clicking a checked Stars unchecks
// it, checks Quarks and stores "quarks".
void MenuSettings::clickBackgroundObjects(MenuMark item) {
    const MenuMark other =
        item == MenuMark::QuarkStars ? MenuMark::QuarkQuarks : MenuMark::QuarkStars;
    const bool on = !isChecked(item);
    set(item, on);
    set(other, !on);
    const bool stars = isChecked(MenuMark::QuarkStars);
    store_.setValue(kMisc, kQuarks, stars ? QStringLiteral("stars") : QStringLiteral("quarks"));
    changed();
}

void MenuSettings::changed() {
    if (onChanged)
        onChanged();
}

} // namespace kv
