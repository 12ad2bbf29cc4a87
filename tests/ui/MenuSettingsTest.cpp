/*
 * Checks how MenuSettings reads the audio and misc keys of an INI store, applies defaults, and
 * writes clicks back at once. marks renders the eight menu marks as a string of 1s and 0s in a
 * fixed order, so each expectation is one compact pattern. loaded builds a fresh MenuSettings on
 * the fixture store to show what the next start would see.
 */
#include "ui/MenuSettings.h"
#include "platform/IniSettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

using M = MenuMark;

class MenuSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    IniSettingsStore store{dir.filePath(QStringLiteral("korvanth.ini"))};

    // The marks in the order Music, Sfx, Never, Click, Always, Stars, Quarks, Updates.
    static std::string marks(const MenuSettings& m) {
        std::string s;
        for (M item : {M::AudioMusic, M::AudioSfx, M::DirLineNever, M::DirLineClick,
                       M::DirLineAlways, M::QuarkStars, M::QuarkQuarks, M::Updates})
            s += m.isChecked(item) ? '1' : '0';
        return s;
    }
    std::string loaded() {
        MenuSettings m(store);
        m.load();
        return marks(m);
    }
};

TEST_F(MenuSettingsTest, LoadsStoredValuesWithDefaults) {
    EXPECT_EQ(loaded(), "11010101"); // a fresh user

    const struct {
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    } table[] = {
        {"audio", "music", "False", "01010101"},
        {"audio", "sfx", "0", "10010101"},
        {"audio", "sfx", "-1", "11010101"},
        {"misc", "updates", "False", "11010100"},
        {"misc", "directionalLine", "ALWAYS", "11001101"},
        {"misc", "directionalLine", "never", "11100101"},
        {"misc", "directionalLine", "sometimes", "11100101"}, // keeps the created marks
        {"misc", "quarks", "quarks", "11010011"},
        {"misc", "quarks", "Stars", "11010011"}, // only exactly "stars" means stars
        {"audio", "music", "maybe", "11010101"}, // neither word nor number: the default
    };
    // Each row gets its own temporary directory, so only its one key is set. The rows show the
    // parsing rules: False and 0 clear a flag, -1 keeps it set, directionalLine matches
    // case-insensitively, an unknown value marks Never, and quarks marks stars only for the exact
    // lower-case word.
    for (const auto& row : table) {
        QTemporaryDir d;
        IniSettingsStore s(d.filePath(QStringLiteral("k.ini")));
        s.setValue(row.section, row.key, row.value);
        MenuSettings m(s);
        m.load();
        EXPECT_EQ(marks(m), row.expected) << row.key << "=" << row.value;
    }
}

TEST_F(MenuSettingsTest, TogglesStoreTrueOrFalseAtOnce) {
    MenuSettings m(store);
    m.load();
    m.clickAudioSfx();
    EXPECT_FALSE(m.isChecked(M::AudioSfx));
    // A cleared flag is written as the word False, and setting it again writes True.
    EXPECT_EQ(store.value("audio", "sfx", ""), QStringLiteral("False"));
    m.clickUpdates();
    EXPECT_EQ(store.value("misc", "updates", ""), QStringLiteral("False"));
    m.clickUpdates();
    EXPECT_EQ(store.value("misc", "updates", ""), QStringLiteral("True"));
}

TEST_F(MenuSettingsTest, MusicToggleStartsOrStopsTheMusicAndStoresEvenWhenThatFails) {
    MenuSettings m(store);
    m.load();
    std::vector<bool> applied;
    // The callback receives the new state, off from the loaded on and then on again; the second
    // callback throws, and the test passes only if the exception does not escape and the mark and
    // the stored True remain.
    m.clickAudioMusic([&](bool on) { applied.push_back(on); });
    m.clickAudioMusic([&](bool on) {
        applied.push_back(on);
        throw std::runtime_error("no audio device");
    });
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));
    EXPECT_TRUE(m.isChecked(M::AudioMusic));
    EXPECT_EQ(store.value("audio", "music", ""), QStringLiteral("True"));
}

TEST_F(MenuSettingsTest, DirectionalLineIsOneOfThreeOrNone) {
    store.setValue("misc", "directionalLine", "never");
    MenuSettings m(store);
    m.load();
    m.clickDirectionalLine(M::DirLineAlways);
    EXPECT_EQ(marks(m), "11001101");
    // Choosing Always clears Never and writes the lower-case word.
    EXPECT_EQ(store.value("misc", "directionalLine", ""), QStringLiteral("always"));
    // Choosing the marked item again clears every mark and stores nothing.
    m.clickDirectionalLine(M::DirLineAlways);
    EXPECT_EQ(marks(m), "11000101");
    EXPECT_EQ(store.value("misc", "directionalLine", ""), QStringLiteral("always"));
    EXPECT_EQ(loaded(), "11001101"); // the next start marks Always again
}

TEST_F(MenuSettingsTest, BackgroundObjectsAlwaysHaveExactlyOneMark) {
    store.setValue("misc", "quarks", "STARS");
    MenuSettings m(store);
    m.load();
    // STARS in capitals is not the exact word, so Quarks is marked.
    EXPECT_TRUE(m.isChecked(M::QuarkQuarks));
    m.clickBackgroundObjects(M::QuarkStars);
    EXPECT_EQ(store.value("misc", "quarks", ""), QStringLiteral("stars"));
    m.clickBackgroundObjects(M::QuarkStars); // choosing the marked one switches to the other
    EXPECT_FALSE(m.isChecked(M::QuarkStars));
    EXPECT_TRUE(m.isChecked(M::QuarkQuarks));
    EXPECT_EQ(store.value("misc", "quarks", ""), QStringLiteral("quarks"));
}

} // namespace
} // namespace kv
