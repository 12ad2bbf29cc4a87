/*
 * Checks the font configuration dialog against a MessageFonts loaded from a real INI file in a
 * temporary directory, wired through the same two callbacks the program sets. Each test starts
 * from a freshly loaded and shown dialog. Colour bars and size sliders are driven with synthetic
 * mouse events, and results are read both from the fonts object and from the file on disk.
 * Positions are given in twips and converted to pixels with kTwipsPerPixel, so expected geometry
 * is written in twips too.
 */
#include "ui/FontsDialog.h"
#include "core/MessageFonts.h"
#include "platform/IniSettingsStore.h"

#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr int kTw = kTwipsPerPixel;

// Converts a widget's pixel geometry to twips; the result is exact only because widget geometry is
// in whole pixels, so every expected twip rectangle must be a multiple of kTw.
QRect twips(const QWidget& w) {
    const QRect g = w.geometry();
    return {g.x() * kTw, g.y() * kTw, g.width() * kTw, g.height() * kTw};
}

// The fonts on a real settings file, and the dialog wired to them as the program wires it.
class FontsDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir and before store because members initialise in declaration order: the
    // path needs the directory, and the store needs the path.
    QString iniPath = dir.filePath(QStringLiteral("korvanth.ini"));
    IniSettingsStore store{iniPath};
    MessageFonts fonts;
    std::unique_ptr<FontsDialog> dialog;

    void SetUp() override {
        // Fonts are loaded before the dialog is built, and both callbacks are set before
        // showFontsToForm, so that call can fill every row through showRow.
        fonts.initFonts(store);
        dialog = std::make_unique<FontsDialog>(fonts);
        fonts.isFormVisible = [this] { return dialog->isVisible(); };
        fonts.showRow = [this](int p, ColourRGB c, int s) { dialog->showRow(p, c, s); };
        fonts.showFontsToForm();
        dialog->show();
    }
    QString stored(const char* key) {
        // A separate QSettings on the same file reads the values as written there under the fonts
        // group; an absent key gives an empty string.
        QSettings ini(iniPath, QSettings::IniFormat);
        return ini.value(QStringLiteral("fonts/") + QLatin1String(key)).toString();
    }
    // A press on the bar at x twips from its left edge, as the window system sends it.
    void press(QWidget& bar, int xTwips, Qt::MouseButton button = Qt::LeftButton) {
        // Integer division drops the fraction, so a twip position between pixels lands on the
        // pixel to its left; the y of 5 pixels falls inside the bar.
        QTest::mousePress(&bar, button, {}, QPoint(xTwips / kTw, 5));
    }
    // A move with these buttons held, delivered to the bar that holds the mouse.
    void move(QWidget& bar, int xTwips, Qt::MouseButtons buttons) {
        // Unlike press, the position keeps its fraction, and the event goes straight to the bar
        // with the given held buttons, so the bar sees a drag without a real mouse grab.
        const QPointF local(xTwips / double(kTw), 5);
        QMouseEvent e(QEvent::MouseMove, local, bar.mapToGlobal(local), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &e);
    }
};

TEST_F(FontsDialogTest, StandsAtItsTwipGeometry) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configure Fonts"));
    EXPECT_EQ(dialog->width() * kTw, 6765);
    EXPECT_EQ(dialog->height() * kTw, 5715);
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0, 0, 0));
    const char* captions[] = {"Public Chat", "Private Chat (Send)", "Private Chat (Receive)",
                              "Server Message", "Error Message"};
    for (int p = 0; p < 5; ++p) {
        // The last row stands 60 twips above the pattern.
        const int top = 960 * p - (p == 4 ? 60 : 0);
        EXPECT_EQ(dialog->caption(p).text(), QString::fromLatin1(captions[p]));
        EXPECT_EQ(dialog->caption(p).pos() * kTw, QPoint(180, 300 + top));
        EXPECT_EQ(dialog->demo(p).text(), QStringLiteral("This is a sample of the font."));
        EXPECT_EQ(dialog->demo(p).pos() * kTw, QPoint(180, 540 + top));
        EXPECT_GE(dialog->demo(p).width() * kTw, 2535);
        EXPECT_EQ(twips(dialog->slider(p)), QRect(180, 960 + top, 5475, 135));
        EXPECT_EQ(twips(dialog->swatch(p)), QRect(4980, 480 + top, 615, 315));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(twips(dialog->bar(p, c)), QRect(5700, 480 + 180 * c + top, 855, 180));
        EXPECT_EQ(dialog->slider(p).minimum(), 9);
        EXPECT_EQ(dialog->slider(p).maximum(), 16);
    }
    EXPECT_EQ(dialog->caption(4).pos().y() * kTw, 4080);
    EXPECT_EQ(dialog->bar(4, 2).pos().y() * kTw, 4620);
    EXPECT_EQ(twips(dialog->doneButton()), QRect(2820, 5100, 975, 315));
    EXPECT_EQ(dialog->doneButton().text(), QStringLiteral("Done"));
}

TEST_F(FontsDialogTest, ShowsEachRowsColourAndSizeWithoutStoringAnything) {
    // The swatch and the demo text show the loaded colours before any user action.
    EXPECT_EQ(dialog->swatch(2).palette().color(QPalette::Window), QColor(255, 0, 255));
    EXPECT_EQ(dialog->demo(0).palette().color(QPalette::WindowText), QColor(128, 255, 128));
    EXPECT_EQ(dialog->slider(3).value(), 9);
    EXPECT_FALSE(QFile::exists(iniPath)); // nothing written until the user changes something
}

TEST_F(FontsDialogTest, TheBarsSetTheColourOnThePressAndWhileTheLeftButtonIsHeld) {
    ColourBar& red = dialog->bar(0, 0);
    const struct {
        int x;
        int expected;
    } presses[] = {{0, 0}, {427, 49}, {435, 50}, {840, 98}};
    for (const auto& row : presses) {
        press(red, row.x);
        EXPECT_EQ(fonts.getFontColor(0).r, row.expected) << row.x;
        QTest::mouseRelease(&red, Qt::LeftButton, {}, QPoint(row.x / kTw, 5));
    }
    EXPECT_EQ(stored("0colorR"), QStringLiteral("98"));

    // Dragging on past the right edge goes up to 255 and no further; past the left edge, 0.
    ColourBar& green = dialog->bar(2, 1);
    press(green, 300);
    // The drag starts at 300 twips; each move sets the value from the pointer position alone,
    // moves beyond the bar clamp to 0 and 255 rather than wrap, and the changes are written to the
    // file at once.
    move(green, 855, Qt::LeftButton);
    EXPECT_EQ(fonts.getFontColor(2).g, 100);
    move(green, 2175, Qt::LeftButton);
    EXPECT_EQ(fonts.getFontColor(2).g, 254);
    move(green, 5000, Qt::LeftButton);
    EXPECT_EQ(fonts.getFontColor(2).g, 255);
    EXPECT_EQ(stored("2colorG"), QStringLiteral("255"));
    move(green, -300, Qt::LeftButton);
    EXPECT_EQ(fonts.getFontColor(2).g, 0);
    EXPECT_EQ(stored("2colorG"), QStringLiteral("0"));
    // The row shows the new colour at once.
    EXPECT_EQ(dialog->swatch(2).palette().color(QPalette::Window), QColor(255, 0, 255));
    move(green, 427, Qt::LeftButton);
    EXPECT_EQ(dialog->swatch(2).palette().color(QPalette::Window), QColor(255, 49, 255));
    EXPECT_EQ(dialog->demo(2).palette().color(QPalette::WindowText), QColor(255, 49, 255));
}

TEST_F(FontsDialogTest, MovesWithoutOnlyTheLeftButtonChangeNothing) {
    ColourBar& blue = dialog->bar(1, 2);
    // Plain moves, a right-only or two-button drag and a right press must leave the colour at its
    // loaded white and the file unwritten.
    move(blue, 400, Qt::NoButton);
    move(blue, 400, Qt::RightButton);
    move(blue, 400, Qt::LeftButton | Qt::RightButton);
    press(blue, 400, Qt::RightButton);
    EXPECT_EQ(fonts.getFontColor(1), (ColourRGB{255, 255, 255}));
    EXPECT_FALSE(QFile::exists(iniPath));
}

TEST_F(FontsDialogTest, TheSliderSetsTheSizeWhereItIsClickedAndStoresIt) {
    SizeSlider& slider = dialog->slider(3);
    // The last pixel column selects the slider maximum of 16.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(slider.width() - 1, slider.height() / 2));
    EXPECT_EQ(fonts.getFontSize(3), 16);
    EXPECT_EQ(stored("3size"), QStringLiteral("16"));
    EXPECT_EQ(dialog->demo(3).font().pixelSize(), 21); // 16 points at 96 dots per inch
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(0, slider.height() / 2));
    EXPECT_EQ(fonts.getFontSize(3), 9);
    // About a third of the way along: 11 or 12.
    QTest::mouseClick(&slider, Qt::LeftButton, {},
                      QPoint(slider.width() * 3 / 7, slider.height() / 2));
    // 3/7 of the width nominally gives 9 + 7 x 3/7 = 12 on the 9 to 16 range; the bounds below
    // allow for the slider's pixel rounding.
    EXPECT_EQ(fonts.getFontSize(3), slider.value());
    EXPECT_GT(slider.value(), 10);
    EXPECT_LT(slider.value(), 14);
    EXPECT_EQ(stored("3size"), QString::number(slider.value()));
    // The demo's pixel size is the point size converted at 96 dots per inch and rounded, so 12
    // points would give 16 pixels.
    EXPECT_EQ(dialog->demo(3).font().pixelSize(), std::lround(slider.value() * 96.0 / 72));
    EXPECT_EQ(fonts.getFontSize(2), 9); // the other rows keep theirs
}

} // namespace
} // namespace kv
