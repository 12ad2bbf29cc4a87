#include "ui/Application.h"
#include "support/RunningApp.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Application, StartsUpShowsTheTitleAndRunsTheLoopWithTheDialogOpen) {
    QTemporaryDir dir;
    QImage title(40, 30, QImage::Format_RGB32);
    title.fill(Qt::darkBlue);
    ASSERT_TRUE(title.save(dir.filePath(QStringLiteral("kvnt.jpg"))));
    int ended = 0;
    Application app({dir.filePath(QStringLiteral("korvanth.ini")), dir.path(), [&] { ++ended; }});

    // While the loop runs, the window still answers: closing it ends the program.
    bool dialogWasOpen = false;
    QTimer::singleShot(150, [&] {
        dialogWasOpen = app.connectDialog() && app.connectDialog()->isVisible();
        app.mainWindow().close();
    });
    app.run(QStringLiteral("nosound nomusic"));

    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dialogWasOpen);
    MainWindow& w = app.mainWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Korvanth v1.2.1"));
    // The real start-up filled the tables that the login greeting and the spawn tips read.
    const QStringList colours = {"Red", "Yellow", "Green", "Cyan", "Blue", "Purple"};
    for (int i = 0; i < kNumColours; ++i)
        EXPECT_EQ(app.game().colourName(i), colours[i]) << i;
    EXPECT_EQ(app.game().tips().tip(0), QStringLiteral("Right-Click to release or engage breaks"));
    EXPECT_EQ(app.game().tips().tip(5),
              QStringLiteral("Shields will not protect from a tail-loop capture"));
    EXPECT_FALSE(w.connectArea().isHidden());
    // The title picture (a lossy JPEG of dark blue) is on the canvas.
    const QRgb shown = w.canvas().surface().visibleImage().pixel(5, 5);
    EXPECT_LT(qRed(shown), 16);
    EXPECT_GT(qBlue(shown), 100);
}

TEST(Application, SpawnWhileNotConnectedSendsNothingButSaysItAsked) {
    QTemporaryDir dir;
    Application app({dir.filePath(QStringLiteral("korvanth.ini")), dir.path(), [] {}});
    app.createMainWindow();
    app.mainWindow().spawnButton().onClick();
    EXPECT_EQ(app.gameSocket().state(), int(SockClosed));
    const ChatLine& line = app.game().log().chatLine(0);
    EXPECT_EQ(line.text, QStringLiteral("Requesting spawn permission from the server..."));
    EXPECT_EQ(line.fontColor, (ColourRGB{255, 255, 255})); // a local notice
    EXPECT_TRUE(app.game().log().chatLine(1).text.isEmpty());
}

TEST(Application, TheConnectDialogStandsOverTheMainWindowWhereAWindowManagerPutIt) {
    // Started as the start-up does: both windows asked to show, neither on the screen yet.
    test::RunningApp running;
    MainWindow& main = running.window();
    ConnectDialog& dialog = *running.app.connectDialog();
    const auto appeared = [](QWidget& w) {
        return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed();
    };
    ASSERT_FALSE(appeared(dialog));
    // 6435 twips right of and 3660 below the main window's outer corner.
    const QPoint offset(429, 244);

    // A window manager places the main window only now, after the dialog was shown.
    main.move(193, 175);
    ASSERT_TRUE(test::pumpUntil([&] { return appeared(main) && appeared(dialog); }));
    ASSERT_EQ(main.pos(), QPoint(193, 175));
    EXPECT_EQ(dialog.pos(), main.frameGeometry().topLeft() + offset);

    // The dialog stays where it appeared when the main window is moved afterwards.
    const QPoint first = dialog.pos();
    main.move(60, 40);
    ASSERT_TRUE(test::pumpUntil([&] { return main.pos() == QPoint(60, 40); }));
    EXPECT_EQ(dialog.pos(), first);

    // Shown again later, it stands in the same place relative to the main window.
    dialog.cmdCancel().click();
    ASSERT_FALSE(dialog.isVisible());
    running.app.showConnectDialog();
    ASSERT_TRUE(test::pumpUntil([&] { return appeared(dialog); }));
    EXPECT_EQ(dialog.pos(), main.frameGeometry().topLeft() + offset);
    EXPECT_EQ(dialog.pos() - main.pos(), first - QPoint(193, 175));
}

} // namespace
} // namespace kv
