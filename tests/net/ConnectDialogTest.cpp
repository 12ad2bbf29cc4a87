/*
 * Tests ConnectDialog on a real IniSettingsStore and SecretBox in a temporary directory, with a
 * RecordingMessageBox for its warnings. DialogFixture::open builds a dialog and hooks
 * connectToServer and deliverEvents, so a successful connect is recorded rather than made. fill
 * types into the four fields, and stored reads back the last login section. Tests then reopen a
 * dialog to see what the next run would read from the store.
 */
#include "net/ConnectDialog.h"
#include "platform/IniSettingsStore.h"
#include "platform/SecretBox.h"
#include "support/Fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct DialogFixture {
    struct Call {
        QString name, address;
        int port;
        QString password;
        int colour;
    };
    QTemporaryDir dir;
    QString ini = dir.filePath("korvanth/korvanth.ini");
    IniSettingsStore store{ini};
    SecretBox secrets{SecretBox::keyPathBeside(ini)};
    RecordingMessageBox box;
    std::unique_ptr<ConnectDialog> dialog;
    std::vector<Call> calls;
    // Counts deliverEvents calls; one successful connect makes exactly one.
    int delivered = 0;

    DialogFixture() { open(); }
    // A fresh dialog, as a new run of the program shows it.
    void open() {
        // Replacing the pointer destroys the previous dialog, so each open starts from what the
        // store holds.
        dialog = std::make_unique<ConnectDialog>(ConnectDialog::Services{store, secrets, box});
        dialog->connectToServer = [this](const QString& n, const QString& a, std::int16_t p,
                                         const QString& pw, std::int16_t c) {
            calls.push_back({n, a, p, pw, c});
        };
        dialog->deliverEvents = [this] { ++delivered; };
        dialog->show();
    }
    void fill(const QString& name, const QString& address, const QString& port,
              const QString& password = QString()) {
        dialog->txtPlayerName().setText(name);
        dialog->txtServerAddress().setText(address);
        dialog->txtServerPort().setText(port);
        dialog->txtServerPassword().setText(password);
    }
    // The "<absent>" fallback tells a key never written apart from one written empty.
    QString stored(const char* key) {
        return store.value(QStringLiteral("last login"), QString::fromLatin1(key),
                           QStringLiteral("<absent>"));
    }
};

// The port is checked first, in the form it will be used. Leading digits are read and a fraction
// rounds, so "2010abc" gives 2010, "0.6" gives 1, "0.5" gives 0 and "2010.5" gives 2010. Results
// of 0, negatives, text, and 32767 or more are refused. An empty port fails before an empty name,
// and an empty name before an empty address. A name of one blank passes and is sent untrimmed.
TEST(ConnectDialog, ChecksThePortAsItWillBeUsedThenTheNameThenTheAddress) {
    const struct {
        QString name, address, port;
        QString message; // empty: connects
        int usedPort;
    } cases[] = {
        {"Zed", "h", "2010abc", "", 2010},
        {"Zed", "h", "32766", "", 32766},
        {"Zed", "h", "0.6", "", 1},
        {"Zed", "h", "2010.5", "", 2010},
        {" ", "h", " 12", "", 12},
        {"Zed", "h", "32767", "Invalid server port number", 0},
        {"Zed", "h", "65535", "Invalid server port number", 0},
        {"Zed", "h", "0.4", "Invalid server port number", 0},
        {"Zed", "h", "0.5", "Invalid server port number", 0},
        {"Zed", "h", "-3", "Invalid server port number", 0},
        {"Zed", "h", "port", "Invalid server port number", 0},
        {"", "h", "", "Invalid server port number", 0},
        {"", "h", "2010", "Please enter a name for yourself", 0},
        {"", "", "2010", "Please enter a name for yourself", 0},
        {"Zed", "", "2010", "Please enter the address of the server", 0},
    };
    for (const auto& c : cases) {
        DialogFixture f;
        f.fill(c.name, c.address, c.port, "pw");
        f.dialog->cmdConnectClick();
        const std::string what = (c.name + "|" + c.address + "|" + c.port).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.box.shown.empty()) << what;
            ASSERT_EQ(f.calls.size(), 1u) << what;
            EXPECT_EQ(f.calls[0].port, c.usedPort) << what;
            EXPECT_EQ(f.calls[0].name, c.name) << what; // as typed, not trimmed
            EXPECT_EQ(f.calls[0].password, QStringLiteral("pw"));
            EXPECT_EQ(f.delivered, 1);
            EXPECT_FALSE(f.dialog->isVisible()) << what;
        } else {
            EXPECT_EQ(f.box.shown, std::vector<QString>{c.message}) << what;
            EXPECT_TRUE(f.calls.empty()) << what;
            EXPECT_TRUE(f.dialog->isVisible()) << what;
            EXPECT_EQ(f.dialog->txtServerPort().text(), c.port); // contents unchanged
        }
        // The port text is saved as typed even when a check fails, for example "port" or "65535".
        EXPECT_EQ(f.stored("server port"), c.port) << what; // saved whatever the checks find
    }
}

// The store holds the password only in the form isProtected accepts, and the typed text never
// appears in the file. A reopened dialog turns it back into the typed text, masked, and also
// restores the name and colour 4.
TEST(ConnectDialog, RemembersTheLastLoginWithThePasswordOnlyInProtectedForm) {
    DialogFixture f;
    f.fill("Zed", "game.example.org", "2011", "hunter2");
    f.dialog->selectUserColor(4);
    f.dialog->cmdConnectClick();
    EXPECT_EQ(f.stored("player name"), QStringLiteral("Zed"));
    EXPECT_EQ(f.stored("server address"), QStringLiteral("game.example.org"));
    EXPECT_EQ(f.stored("server port"), QStringLiteral("2011"));
    EXPECT_EQ(f.stored("player color"), QStringLiteral("4"));
    EXPECT_TRUE(SecretBox::isProtected(f.stored("server password")));
    QFile file(f.ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("hunter2"));

    f.open();
    EXPECT_EQ(f.dialog->txtPlayerName().text(), QStringLiteral("Zed"));
    EXPECT_EQ(f.dialog->txtServerPassword().text(), QStringLiteral("hunter2"));
    EXPECT_EQ(f.dialog->txtServerPassword().echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.dialog->userColor(), 4);
    EXPECT_TRUE(f.dialog->swatch(4).isMarked());
    EXPECT_FALSE(f.dialog->swatch(0).isMarked());
}

// A password stored as plain text is read as it stands. The next connect rewrites it in protected
// form, the plain text leaves the file, and a new dialog still shows the original text.
TEST(ConnectDialog, APlainStoredPasswordIsReadAndReplacedByTheProtectedFormAtTheNextSave) {
    DialogFixture f;
    f.store.setValue("last login", "server password", "legacy pw");
    f.open();
    EXPECT_EQ(f.dialog->txtServerPassword().text(), QStringLiteral("legacy pw"));
    f.dialog->txtPlayerName().setText("Zed");
    f.dialog->cmdConnectClick();
    EXPECT_TRUE(SecretBox::isProtected(f.stored("server password")));
    QFile file(f.ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("legacy pw"));
    f.open();
    EXPECT_EQ(f.dialog->txtServerPassword().text(), QStringLiteral("legacy pw"));
}

TEST(ConnectDialog, WithNothingOrADamagedColourStoredItShowsTheDefaults) {
    for (const char* colour : {"<none>", "6", "7", "2.5", "-1", "x"}) {
        DialogFixture f;
        if (QByteArray(colour) != "<none>")
            f.store.setValue("last login", "player color", colour);
        f.open();
        EXPECT_EQ(f.dialog->userColor(), 0) << colour;
        EXPECT_TRUE(f.dialog->swatch(0).isMarked()) << colour;
        EXPECT_EQ(f.dialog->txtServerAddress().text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(f.dialog->txtServerPort().text(), QStringLiteral("2010"));
        EXPECT_EQ(f.dialog->txtPlayerName().text(), QString());
        EXPECT_EQ(f.dialog->txtServerPassword().text(), QString());
    }
}

// Colour 5 is taken, unlike 6 above. The loop checks that swatch 5 is the one marked, and the
// connect passes 5 on as the colour.
TEST(ConnectDialog, AStoredColourOfTheLastSwatchIsTakenAndSent) {
    DialogFixture f;
    f.store.setValue("last login", "player color", "5");
    f.open();
    EXPECT_EQ(f.dialog->userColor(), 5);
    for (int i = 0; i < kNumColours; ++i)
        EXPECT_EQ(f.dialog->swatch(i).isMarked(), i == 5) << i;
    f.fill("Zed", "h", "2010");
    f.dialog->cmdConnectClick();
    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.calls[0].colour, 5);
}

// With 15 twips to a pixel, pixel x lies at 1740 + 15x twips and y at 1620 + 15y. For x 24 that is
// 2100, between 2055, the right edge of swatch 0, and 2160, the left edge of swatch 1, so nothing
// is chosen. x 2 gives 1770, before 1860. x 108 gives 3360, the left edge of swatch 5.
TEST(ConnectDialog, APressOnTheSwatchRowChoosesTheSwatchUnderItEdgesIncluded) {
    // Pixels of the press area, whose left edge stands at 1740 twips; swatch i spans
    // 1860 + 300 i to 2055 + 300 i.
    const struct {
        QPoint at;
        int chosen; // -1: none marked
    } presses[] = {
        {{8, 0}, 0},   // left top corner of swatch 0 (1860, 1620)
        {{21, 17}, 0}, // right bottom corner (2055, 1875)
        {{24, 5}, -1}, // the gap after swatch 0
        {{108, 8}, 5}, // inside swatch 5
        {{2, 5}, -1},  // before the first swatch
    };
    DialogFixture f;
    // Starting from colour 2 shows that a miss keeps the previous colour rather than resetting it.
    f.dialog->selectUserColor(2);
    for (const auto& p : presses) {
        const int before = f.dialog->userColor();
        f.dialog->lblShapeSelectMouseDown(p.at);
        // A miss unmarks every swatch while userColor keeps its value, as the -1 rows check.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f.dialog->swatch(i).isMarked(), i == p.chosen) << p.at.x() << " " << i;
        EXPECT_EQ(f.dialog->userColor(), p.chosen < 0 ? before : p.chosen);
    }
    // A right-button click also chooses: x 70 gives 2790, within the 2760 to 2955 span of swatch
    // 3. The chosen swatch gets a solid border 3 wide, and the others keep a dotted border 1 wide.
    QTest::mouseClick(&f.dialog->shapeSelect(), Qt::RightButton, {}, QPoint(70, 9)); // swatch 3
    EXPECT_EQ(f.dialog->userColor(), 3);
    EXPECT_EQ(f.dialog->swatch(3).borderWidth(), 3);
    EXPECT_EQ(f.dialog->swatch(3).borderStyle(), Qt::SolidLine);
    EXPECT_EQ(f.dialog->swatch(1).borderWidth(), 1);
    EXPECT_EQ(f.dialog->swatch(1).borderStyle(), Qt::DotLine);
}

// Cancel hides the dialog without writing anything, so the port still reads "<absent>". Showing
// again reloads from the store, and the damaged "x" colour yields 0.
TEST(ConnectDialog, CancelSavesNothingAndTheNextShowingReadsTheStoredValues) {
    DialogFixture f;
    f.store.setValue("last login", "player name", "Stored");
    f.store.setValue("last login", "player color", "x"); // damaged: the design colour stands
    f.open();
    f.fill("Edited", "edited.example.org", "9999", "edited pw");
    f.dialog->selectUserColor(4);
    QTest::mouseClick(&f.dialog->cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(f.stored("player name"), QStringLiteral("Stored"));
    EXPECT_EQ(f.stored("server port"), QStringLiteral("<absent>"));
    f.dialog->show(); // the same dialog, loaded afresh: the edits are gone
    EXPECT_EQ(f.dialog->txtPlayerName().text(), QStringLiteral("Stored"));
    EXPECT_EQ(f.dialog->txtServerAddress().text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(f.dialog->txtServerPort().text(), QStringLiteral("2010"));
    EXPECT_EQ(f.dialog->txtServerPassword().text(), QString());
    EXPECT_EQ(f.dialog->userColor(), 0);
    EXPECT_TRUE(f.dialog->swatch(0).isMarked());
    EXPECT_FALSE(f.dialog->swatch(4).isMarked());
}

// Pixel positions are twips divided by 15. The swatch row at x 116 is the 1740-twip edge above,
// and swatch 1 at 144 is 1860 + 300 twips.
TEST(ConnectDialog, ControlsStandAtTheirTwipPositions) {
    DialogFixture f;
    ConnectDialog& d = *f.dialog;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Connect"));
    EXPECT_EQ(d.size(), QSize(263, 195));
    EXPECT_EQ(d.txtPlayerName().geometry(), QRect(116, 12, 137, 19));
    EXPECT_EQ(d.txtServerPort().geometry(), QRect(116, 60, 61, 19));
    EXPECT_EQ(d.swatch(1).geometry(), QRect(144, 108, 13, 17));
    EXPECT_EQ(d.shapeSelect().geometry(), QRect(116, 108, 129, 17));
    EXPECT_EQ(d.cmdConnect().geometry(), QRect(32, 132, 97, 25));
    EXPECT_EQ(d.cmdGetList().text(), QStringLiteral("Get List"));
    EXPECT_EQ(d.cmdCancel().geometry(), QRect(84, 164, 97, 25));
    EXPECT_EQ(d.swatch(5).colour(), (ColourRGB{255, 0, 255}));
}

TEST(ConnectDialog, StandsOverTheMainWindow) {
    QTemporaryDir dir;
    IniSettingsStore store(dir.filePath("k.ini"));
    SecretBox secrets(dir.filePath("secret.key"));
    RecordingMessageBox box;
    QWidget main;
    main.move(100, 50);
    ConnectDialog dialog({store, secrets, box}, &main);
    dialog.show();
    // The dialog sits at a fixed offset from its parent's position, so moving the main window to
    // (100, 50) shifts the dialog by the same amount.
    EXPECT_EQ(dialog.pos(), QPoint(100 + 429, 50 + 244));
}

} // namespace
} // namespace kv::test
