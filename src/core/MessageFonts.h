#pragma once

#include "core/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace kv {

class SettingsStore;

// The font setting of one message purpose (0..4): size and colour of its log lines. The family
// is stored and read back but nothing draws with it: all message text uses the canvas font.
class MessageFont {
public:
    // Sets the purpose up and reads its stored values (defaults when absent).
    void init(int purpose, SettingsStore* store);
    // Sets, saves and shows the size.
    void updateSize(std::int16_t size);
    std::int16_t getSize() const { return fontSize_; }
    // Sets, saves and shows one colour channel (0 red, 1 green, 2 blue); another channel changes
    // and saves nothing but still refreshes the dialog row.
    void setColorComponent(std::uint8_t channel, std::uint8_t value);
    ColourRGB getColor() const { return color_; }
    const QString& family() const { return family_; }
    int purpose() const { return myPurpose_; }

    // Shows this purpose in its row of the fonts dialog.
    void showToForm();

    // How the fonts dialog is reached: whether it is visible, and how a row is shown there.
    std::function<bool()> isFormVisible;
    std::function<void(int purpose, ColourRGB colour, int size)> showRow;

private:
    void loadSettings();
    void save(const QString& word, int value);
    QString key(const QString& word) const;

    SettingsStore* store_ = nullptr;
    QString family_ = QStringLiteral("Comic Sans MS");
    std::int16_t fontSize_ = 9;
    ColourRGB color_;
    int myPurpose_ = 0;
};

// The five font settings of the message log, index = purpose, and the colour and size of any
// purpose: white and 0 above 4, black and 0 below 0 (the log paints size 0 as 9).
class MessageFonts {
public:
    static constexpr int kNumFonts = 5;

    MessageFonts();
    MessageFonts(const MessageFonts&) = delete;
    MessageFonts& operator=(const MessageFonts&) = delete;

    // Reads the five settings from the store; later changes are saved there at once.
    void initFonts(SettingsStore& store);
    void setFontColor(int purpose, std::uint8_t channel, std::uint8_t value);
    void setFontSize(int purpose, std::int16_t size);
    // Shows every purpose in the fonts dialog.
    void showFontsToForm();
    ColourRGB getFontColor(int purpose) const;
    std::int16_t getFontSize(int purpose) const;
    MessageFont& font(int purpose) { return fonts_[static_cast<std::size_t>(purpose)]; }

    // The fonts dialog: whether it is visible, and how a row is shown there. No dialog: nothing.
    std::function<bool()> isFormVisible;
    std::function<void(int purpose, ColourRGB colour, int size)> showRow;

    // The colour a purpose has when nothing is stored.
    static ColourRGB defaultColor(int purpose);

private:
    std::array<MessageFont, kNumFonts> fonts_;
};

} // namespace kv
