/*
 * Checks MessageFonts with an IniSettingsStore over a temporary file. initFonts reads colour, size
 * and family for purposes 0 to 4, keeping the defaults for missing or damaged values. Each setter
 * writes its change to the "fonts" section at once. Purposes outside 0 to 4 have fixed looks and
 * are never stored, and the dialog callbacks run only while the form is visible.
 */
#include "core/MessageFonts.h"
#include "platform/IniSettingsStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

struct FontsFixture {
    // Members initialise in declaration order: dir before path, and path before store, so each
    // fixture starts on a fresh, empty file.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("korvanth.ini"));
    IniSettingsStore store{path};
    MessageFonts fonts;
};

TEST(MessageFonts, WithNothingStoredEveryPurposeHasItsDefaultsAndNothingIsWritten) {
    FontsFixture f;
    f.fonts.initFonts(f.store);
    const ColourRGB expected[] = {
        {128, 255, 128}, {255, 255, 255}, {255, 0, 255}, {255, 255, 0}, {255, 0, 0}};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(f.fonts.getFontColor(p), expected[p]) << p;
        EXPECT_EQ(f.fonts.getFontSize(p), 9) << p;
        EXPECT_EQ(f.fonts.font(p).family(), QStringLiteral("Comic Sans MS"));
    }
    // Reading the file directly shows that initFonts wrote no keys.
    EXPECT_TRUE(QSettings(f.path, QSettings::IniFormat).allKeys().isEmpty());
}

TEST(MessageFonts, PurposesOutsideTheTableHaveFixedLooksAndNoSettings) {
    FontsFixture f;
    f.fonts.initFonts(f.store);
    EXPECT_EQ(f.fonts.getFontColor(5), (ColourRGB{255, 255, 255}));
    EXPECT_EQ(f.fonts.getFontSize(5), 0);
    EXPECT_EQ(f.fonts.getFontColor(-1), (ColourRGB{0, 0, 0}));
    EXPECT_EQ(f.fonts.getFontSize(-1), 0);
    // Purposes 7 and −1 lie outside the table, so these writes store nothing.
    f.fonts.setFontColor(7, 0, 10);
    f.fonts.setFontSize(-1, 12);
    EXPECT_TRUE(QSettings(f.path, QSettings::IniFormat).allKeys().isEmpty());
}

TEST(MessageFonts, ChangesAreStoredAtOnceAndReadBackAtTheNextStart) {
    FontsFixture f;
    f.fonts.initFonts(f.store);
    // Channel 1 is green, so the key written is "2colorG".
    f.fonts.setFontColor(2, 1, 77);
    f.fonts.setFontSize(3, 14);
    f.fonts.font(1).setColorComponent(3, 1); // no such channel: nothing stored
    EXPECT_EQ(f.store.value("fonts", "2colorG", ""), QStringLiteral("77"));
    EXPECT_EQ(f.store.value("fonts", "3size", ""), QStringLiteral("14"));
    EXPECT_EQ(QSettings(f.path, QSettings::IniFormat).allKeys().size(), 2);

    IniSettingsStore again(f.path);
    again.setValue("fonts", "4family", "Arial");
    MessageFonts restarted;
    restarted.initFonts(again);
    // This is purpose 2's default magenta with green replaced by 77.
    EXPECT_EQ(restarted.getFontColor(2), (ColourRGB{255, 77, 255}));
    EXPECT_EQ(restarted.getFontSize(3), 14);
    EXPECT_EQ(restarted.font(4).family(), QStringLiteral("Arial"));
}

TEST(MessageFonts, DamagedStoredNumbersFallBackToTheDefaults) {
    FontsFixture f;
    f.store.setValue("fonts", "0size", "99999");
    f.store.setValue("fonts", "0colorR", "300");
    f.store.setValue("fonts", "0colorG", "-4");
    f.store.setValue("fonts", "0colorB", "12.4");
    f.fonts.initFonts(f.store);
    EXPECT_EQ(f.fonts.getFontSize(0), 9);
    // Each field falls back on its own: R 300 and G −4 keep their defaults of 128 and 255, while
    // "12.4" is read as 12.
    EXPECT_EQ(f.fonts.getFontColor(0), (ColourRGB{128, 255, 12}));
}

TEST(MessageFonts, RefreshesTheDialogRowOnlyWhileTheDialogIsVisible) {
    FontsFixture f;
    f.fonts.initFonts(f.store);
    bool visible = false;
    std::vector<int> shown;
    f.fonts.isFormVisible = [&] { return visible; };
    f.fonts.showRow = [&](int p, ColourRGB, int) { shown.push_back(p); };
    f.fonts.setFontSize(1, 10);
    EXPECT_TRUE(shown.empty());
    visible = true;
    f.fonts.setFontSize(1, 11);
    f.fonts.font(2).setColorComponent(9, 9);
    // Even the invalid channel 9 refreshes row 2.
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    shown.clear();
    f.fonts.showFontsToForm();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
} // namespace kv::test
