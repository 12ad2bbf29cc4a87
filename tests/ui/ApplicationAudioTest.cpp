/*
 * Drives the real Application through its start-up and menus against a recording audio device and
 * a recording message box. The tests check which effects are opened, which tracks start, and what
 * the Effects, Music and Fonts menu items do. Each test builds an AudioApp. Some run the whole
 * start-up through run(); others call createMainWindow, loadSounds, startMusic or initFonts
 * themselves, in that order.
 */
#include "support/FakeAudio.h"
#include "support/Fakes.h"
#include "ui/Application.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::RecordingAudioDevice;
using test::RecordingMessageBox;

// The real program on a temporary settings folder, playing through a recording device.
struct AudioApp {
    QTemporaryDir dir;
    RecordingMessageBox box;
    RecordingAudioDevice device;
    // Declared after dir, box and device, so those are built before it and destroyed after it. Its
    // settings file is korvanth.ini in the temporary folder, which the Effects test reads back.
    Application app{
        {dir.filePath(QStringLiteral("korvanth.ini")), dir.path(), [] {}, &box, &device}};

    // Runs the whole start-up with this command line; the loop ends at its first chance.
    void run(const QString& commandLine) {
        // Queued before run(), so it fires only once run() has entered its event loop.
        QTimer::singleShot(0, [this] { app.mainWindow().close(); });
        app.run(commandLine);
    }
    // Both helpers pick substring matches from the device's text log. "stop music" has no trailing
    // space, so a stop is never counted as a track start.
    QStringList effectsOpened() const { return device.log.filter(QStringLiteral("open ")); }
    QStringList tracksStarted() const { return device.log.filter(QStringLiteral("music ")); }
};

TEST(ApplicationAudio, StartUpOpensTheNineEffectsAndStartsThePlaylist) {
    AudioApp a;
    a.run(QString());
    EXPECT_EQ(a.effectsOpened().size(), 9);
    ASSERT_EQ(a.tracksStarted().size(), 1);
    EXPECT_NE(a.tracksStarted()[0], QStringLiteral("music music1.mp3")); // never track 1 first
    // The first channel is opened from the sounds folder under the program folder given to the
    // Application.
    EXPECT_TRUE(a.device.openChannels[0].startsWith(a.dir.path() + QStringLiteral("/sounds/")));
    ASSERT_NE(a.app.audio().musicWindow(), nullptr);
    EXPECT_FALSE(a.app.audio().musicWindow()->isVisible());
}

TEST(ApplicationAudio, NosoundAndNomusicKeepTheirPartsSilentFromTheStart) {
    AudioApp noSound;
    // The command-line words work whatever their case: NoSound here, nomusic below.
    noSound.run(QStringLiteral("NoSound"));
    EXPECT_TRUE(noSound.effectsOpened().isEmpty());
    // With effects off, the playlist still starts, but a game sound leaves no play line.
    EXPECT_EQ(noSound.tracksStarted().size(), 1);
    noSound.app.game().sound().playSound(1);
    EXPECT_TRUE(noSound.device.log.filter(QStringLiteral("play ")).isEmpty());

    AudioApp noMusic;
    noMusic.run(QStringLiteral("nomusic"));
    EXPECT_EQ(noMusic.effectsOpened().size(), 9);
    EXPECT_TRUE(noMusic.tracksStarted().isEmpty());
    // With music off, no music window exists and even the shop's music request starts nothing.
    EXPECT_EQ(noMusic.app.audio().musicWindow(), nullptr);
    noMusic.app.audio().playShoppingMusic();
    EXPECT_TRUE(noMusic.tracksStarted().isEmpty());
}

TEST(ApplicationAudio, TheGameSoundsThroughTheAudioAndTheEffectsMenuSilencesIt) {
    AudioApp a;
    a.app.createMainWindow();
    a.app.loadSounds(true);
    // take() hands back and empties the log, so later checks see only what follows.
    a.device.take();
    // The game core's hooks (bounce, capture, error, powerups) play through the audio module.
    a.app.game().sound().playSound(1);
    EXPECT_EQ(a.device.take(), QStringList{"play 1"});
    // Effects starts checked, so one trigger silences the game's sounds and saves False under
    // audio/sfx.
    a.app.mainWindow().menuAction(MenuMark::AudioSfx).trigger();
    a.app.game().sound().playSound(1);
    EXPECT_TRUE(a.device.take().isEmpty());
    QSettings ini(a.dir.filePath(QStringLiteral("korvanth.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("audio/sfx")).toString(), QStringLiteral("False"));
}

TEST(ApplicationAudio, TheMusicMenuStopsTheMusicAndStartsItAgain) {
    AudioApp a;
    a.app.createMainWindow();
    a.app.loadSounds(false);
    a.app.startMusic();
    a.device.take();
    QAction& music = a.app.mainWindow().menuAction(MenuMark::AudioMusic);
    // The first trigger turns music off: one stop line, and the music window is gone.
    music.trigger();
    EXPECT_EQ(a.device.take(), QStringList{"stop music"});
    EXPECT_EQ(a.app.audio().musicWindow(), nullptr);
    a.app.audio().playShoppingMusic(); // the shop opens with music off: nothing plays
    EXPECT_TRUE(a.device.take().isEmpty());
    // The second trigger turns it back on: exactly one new track and a new music window.
    music.trigger();
    EXPECT_EQ(a.device.take().filter(QStringLiteral("music ")).size(), 1);
    EXPECT_NE(a.app.audio().musicWindow(), nullptr);
}

TEST(ApplicationAudio, SettingsFontsShowsTheFontsDialogAndDoneUnloadsIt) {
    AudioApp a;
    a.app.createMainWindow();
    a.app.initFonts();
    a.app.showMainWindow();
    // The swatch check below expects (255, 7, 0) for font 3 after this call.
    a.app.game().fonts().setFontColor(3, 1, 7);
    QAction* fontsItem = nullptr;
    // Finds the menu item by its text; if several match, the last one wins.
    for (QAction* act : a.app.mainWindow().findChildren<QAction*>())
        if (act->text() == QStringLiteral("Fonts"))
            fontsItem = act;
    ASSERT_NE(fontsItem, nullptr);
    fontsItem->trigger();
    FontsDialog* dialog = a.app.fontsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configure Fonts"));
    EXPECT_EQ(dialog->swatch(3).palette().color(QPalette::Window), QColor(255, 7, 0));
    // Centred over the main window.
    MainWindow& w = a.app.mainWindow();
    EXPECT_EQ(dialog->pos(),
              w.mapToGlobal(QPoint(0, 0)) +
                  QPoint((w.width() - dialog->width()) / 2, (w.height() - dialog->height()) / 2));
    // A change in the dialog reaches the message log's fonts at once.
    QTest::mousePress(&dialog->bar(4, 2), Qt::LeftButton, {}, QPoint(57, 5));
    EXPECT_EQ(a.app.game().fonts().getFontColor(4).b, 100);
    QTest::mouseRelease(&dialog->bar(4, 2), Qt::LeftButton, {}, QPoint(57, 5));

    QTest::mouseClick(&dialog->doneButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The dialog is freed only when deferred deletions are delivered; until then fontsDialog() is
    // not null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(a.app.fontsDialog(), nullptr);
    // A new dialog is built, and swatch 4 keeps the colour set through the bar.
    fontsItem->trigger();
    ASSERT_NE(a.app.fontsDialog(), nullptr);
    EXPECT_EQ(a.app.fontsDialog()->swatch(4).palette().color(QPalette::Window),
              QColor(255, 0, 100));
}

} // namespace
} // namespace kv
