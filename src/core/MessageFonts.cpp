/*
 * Keeps the size, colour and family of each of the five message purposes, reads them from the
 * "fonts" section of a settings store and writes each change back at once. MessageFonts builds its
 * fonts without a store, so they hold defaults and save nothing until initFonts hands them the
 * store and reads again. Each MessageFont reaches the fonts dialog through hooks that its owner
 * installs, and these forward to the owner's own hooks, which may be set at any time. The getters
 * return fixed values for purposes outside 0..4 instead of indexing the array.
 */
#include "core/MessageFonts.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ports/SettingsStore.h"

namespace kv {

namespace {

const QString kSection = QStringLiteral("fonts");

// Indexed by purpose; a purpose with nothing stored takes its colour from here.
constexpr std::array<ColourRGB, MessageFonts::kNumFonts> kDefaultColors{{
    {128, 255, 128}, // public chat
    {255, 255, 255}, // own private chat
    {255, 0, 255},   // private chat received
    {255, 255, 0},   // server message
    {255, 0, 0},     // error message
}};

// A stored whole number in [low, high]; the default for anything else (the program only ever
// writes such numbers itself, so anything else is a damaged entry).
int storedNumber(const QString& text, int low, int high, int fallback) {
    // No number, or a value outside [low, high], gives the fallback: a stored "300" for a colour
    // channel falls back to its default.
    const auto v = toInt32(leadingNumber(text));
    if (!v || *v < low || *v > high)
        return fallback;
    return *v;
}

} // namespace

// --- one purpose ---

void MessageFont::init(int purpose, SettingsStore* store) {
    myPurpose_ = purpose;
    store_ = store;
    loadSettings();
}

// Keys join the purpose number and the word: purpose 2 and "colorR" give "2colorR".
QString MessageFont::key(const QString& word) const {
    return QString::number(myPurpose_) + word;
}

void MessageFont::loadSettings() {
    const ColourRGB def = MessageFonts::defaultColor(myPurpose_);
    color_ = def;
    // Without a store only the colour is reset; size and family keep what they hold, which is 9
    // and the default family on a fresh object.
    if (!store_)
        return;
    fontSize_ = static_cast<std::int16_t>(
        storedNumber(store_->value(kSection, key(QStringLiteral("size")), QStringLiteral("9")),
                     -32768, 32767, 9));
    auto channel = [&](const QString& word, std::uint8_t fallback) {
        return static_cast<std::uint8_t>(storedNumber(
            store_->value(kSection, key(word), QString::number(fallback)), 0, 255, fallback));
    };
    color_.r = channel(QStringLiteral("colorR"), def.r);
    color_.g = channel(QStringLiteral("colorG"), def.g);
    color_.b = channel(QStringLiteral("colorB"), def.b);
    family_ =
        store_->value(kSection, key(QStringLiteral("family")), QStringLiteral("Comic Sans MS"));
}

void MessageFont::save(const QString& word, int value) {
    // Before initFonts the store is null, so changes made then stay in memory only.
    if (store_)
        store_->setValue(kSection, key(word), QString::number(value));
}

void MessageFont::updateSize(std::int16_t size) {
    fontSize_ = size;
    save(QStringLiteral("size"), size);
    // The dialog row is refreshed only when a visibility hook is set and reports the dialog as
    // shown.
    if (isFormVisible && isFormVisible())
        showToForm();
}

void MessageFont::setColorComponent(std::uint8_t channel, std::uint8_t value) {
    switch (channel) {
    case 0:
        color_.r = value;
        save(QStringLiteral("colorR"), value);
        break;
    case 1:
        color_.g = value;
        save(QStringLiteral("colorG"), value);
        break;
    case 2:
        color_.b = value;
        save(QStringLiteral("colorB"), value);
        break;
    default:
        break;
    }
    if (isFormVisible && isFormVisible())
        showToForm();
}

void MessageFont::showToForm() {
    if (myPurpose_ < 0 || myPurpose_ >= MessageFonts::kNumFonts)
        return;
    if (showRow)
        showRow(myPurpose_, color_, fontSize_);
}

// --- the five purposes ---

MessageFonts::MessageFonts() {
    for (int i = 0; i < kNumFonts; ++i) {
        MessageFont& f = fonts_[static_cast<std::size_t>(i)];
        // The dialog hooks are looked up at each use, so they may be set later.
        f.isFormVisible = [this] { return isFormVisible && isFormVisible(); };
        f.showRow = [this](int p, ColourRGB c, int s) {
            if (showRow)
                showRow(p, c, s);
        };
        // With no store, init only sets the purpose and the default colour.
        f.init(i, nullptr);
    }
}

ColourRGB MessageFonts::defaultColor(int purpose) {
    // Out-of-range purposes get a default-constructed colour.
    if (purpose < 0 || purpose >= kNumFonts)
        return {};
    return kDefaultColors[static_cast<std::size_t>(purpose)];
}

void MessageFonts::initFonts(SettingsStore& store) {
    for (int i = 0; i < kNumFonts; ++i)
        fonts_[static_cast<std::size_t>(i)].init(i, &store);
}

void MessageFonts::setFontColor(int purpose, std::uint8_t channel, std::uint8_t value) {
    if (purpose >= 0 && purpose < kNumFonts)
        font(purpose).setColorComponent(channel, value);
}

void MessageFonts::setFontSize(int purpose, std::int16_t size) {
    if (purpose >= 0 && purpose < kNumFonts)
        font(purpose).updateSize(size);
}

void MessageFonts::showFontsToForm() {
    for (auto& f : fonts_)
        f.showToForm();
}

ColourRGB MessageFonts::getFontColor(int purpose) const {
    // Purposes above 4, such as the local notice 5, are painted white; negative ones are painted
    // black.
    if (purpose >= kNumFonts)
        return {255, 255, 255};
    if (purpose < 0)
        return {0, 0, 0};
    return fonts_[static_cast<std::size_t>(purpose)].getColor();
}

std::int16_t MessageFonts::getFontSize(int purpose) const {
    if (purpose < 0 || purpose >= kNumFonts)
        return 0;
    return fonts_[static_cast<std::size_t>(purpose)].getSize();
}

} // namespace kv
