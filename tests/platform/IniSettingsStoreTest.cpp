/*
 * Tests that IniSettingsStore writes each setValue to the file straight away, creating the missing
 * subdirectory on the way. A new store on the same path then reads the values back, and the given
 * default is returned when a key is absent.
 */
#include "platform/IniSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(IniSettingsStore, WritesAtOnceAndReadsBackWithDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvanth/korvanth.ini"));
    {
        IniSettingsStore store(path);
        EXPECT_EQ(store.value("audio", "music", "True"), QStringLiteral("True"));
        // boolText(false) is stored as False, which the reread below compares against.
        store.setValue("audio", "music", boolText(false));
        store.setValue("last login", "player name", "Zed, the Great");
        // No destructor has run yet: the file already holds the values.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains("[audio]\nmusic=False")) << text.constData();
        // A space in a section name is written percent-encoded, and a value containing a comma
        // still reads back whole.
        EXPECT_TRUE(text.contains("[last%20login]")) << text.constData();
    }
    IniSettingsStore again(path);
    EXPECT_EQ(again.value("audio", "music", "True"), QStringLiteral("False"));
    EXPECT_EQ(again.value("last login", "player name", ""), QStringLiteral("Zed, the Great"));
}

} // namespace
} // namespace kv
