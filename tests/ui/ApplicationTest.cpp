#include "ui/Application.h"

#include <QTemporaryDir>
#include <QTimer>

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

} // namespace
} // namespace kv
