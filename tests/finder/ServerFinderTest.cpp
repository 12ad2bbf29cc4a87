/*
 * Widget tests of ServerFinder, the window opened from ConnectDialog that fetches the host list
 * from a web server into a TextGrid. FinderFixture builds the dialog on a temporary ini store and
 * secret box, points the finder at a local HttpFixture, and records each connectToServer call
 * instead of connecting. Tests drive the finder with real mouse and key events and pump the event
 * loop until the status label or the web fixture reaches the state they wait for. Covered are the
 * request text, the grid for each reply shape, failed fetches that keep the earlier list,
 * refetching when a box changes, and how a double-click hands a server to the dialog.
 */
#include "finder/ServerFinder.h"
#include "net/ConnectDialog.h"
#include "platform/IniSettingsStore.h"
#include "platform/SecretBox.h"
#include "platform/TwipGeometry.h"
#include "support/Fakes.h"
#include "support/HttpFixture.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A double-click as a mouse makes it: a click, then the second press that Qt reports as a
// double-click.
void doubleClick(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// One open server and one protected server, so grid rows 1 and 2 sit under the header row.
const QByteArray kTwoServers = httpReply("[10.0.0.1|2010|0|Fun|3|8]\r\n"
                                         "[games.example|2011|1|Pw only|0|16]\r\n-END-\r\n");

// The connect dialog and a finder opened from it, fetching from a local web server.
struct FinderFixture {
    // One connectToServer call; only the address, port and password are kept.
    struct Call {
        QString address;
        int port;
        QString password;
    };
    // The ini file and the key file beside it live in this directory and go with it.
    QTemporaryDir dir;
    // Members are built in declaration order, and each of these uses the one before it, so this
    // order has to stay.
    QString ini = dir.filePath("korvanth/korvanth.ini");
    IniSettingsStore store{ini};
    SecretBox secrets{SecretBox::keyPathBeside(ini)};
    RecordingMessageBox box;
    ConnectDialog dialog{ConnectDialog::Services{store, secrets, box}};
    HttpFixture web;
    // Replaced by each call to open.
    std::unique_ptr<ServerFinder> finder;
    std::vector<Call> calls;
    // Counts calls of the callback the finder is given, which the double-click tests expect once.
    int delivered = 0;

    // A port of 0 means the web fixture's own port; a test passes another one to reach a refusing
    // port.
    explicit FinderFixture(const QByteArray& reply = kTwoServers, quint16 port = 0) {
        web.reply = reply;
        // Replaces the dialog's connect action, so no real connection is made and each attempt is
        // recorded.
        dialog.connectToServer = [this](const QString&, const QString& a, std::int16_t p,
                                        const QString& pw, std::int16_t) {
            calls.push_back({a, p, pw});
        };
        dialog.show();
        dialog.txtPlayerName().setText(QStringLiteral("Zed"));
        // A password is already in the dialog, so the double-click cases can see when it is kept
        // or cleared.
        dialog.txtServerPassword().setText(QStringLiteral("s3cret"));
        open(port ? port : web.port());
    }
    void open(quint16 port) {
        // The finder is parented to the dialog; its services name the web server, the dialog, a
        // null third service and the delivery counter.
        finder = std::make_unique<ServerFinder>(
            ServerFinder::Services{
                WebServer{QStringLiteral("127.0.0.1"), port, QStringLiteral("http://127.0.0.1/")},
                dialog, nullptr, [this] { ++delivered; }},
            &dialog);
        finder->show();
    }
    QString status() { return finder->lblStatus().text(); }
    TextGrid& grid() { return finder->grid(); }
    // Pumps events until the status label reads "Done" and returns pumpUntil's result, so callers
    // must ASSERT it.
    bool waitForList() {
        return pumpUntil([&] { return status() == QStringLiteral("Done"); });
    }
    std::vector<QStringList> gridRows() {
        std::vector<QStringList> out;
        // rows() counts the header as row 0, so the returned rows start with the header text.
        for (int r = 0; r < grid().rows(); ++r) {
            QStringList row;
            for (int c = 0; c < grid().columns(); ++c)
                row << grid().text(r, c);
            out.push_back(row);
        }
        return out;
    }
    void doubleClickRow(int row) {
        // Aims 5 px inside the row's top-left corner, so the click lands on that row and not on a
        // border.
        doubleClick(grid().viewport(), grid().rowRect(row).topLeft() + QPoint(5, 5));
    }
};

// The grid's row 0 text.
const QStringList kHeader{"IP Addr", "Port", "Pass?", "Players", "Notes"};

// The list request's lines after its Host line.
const QByteArray kRequestHeaders = "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; "
                                   "rv:1.9.0.3) Gecko/2008092417 Firefox/3.0.3\r\n"
                                   "Accept: text/html,application/xhtml+xml,application/xml;"
                                   "q=0.9,*/*;q=0.8\r\n"
                                   "Accept-Language: en-us,en;q=0.5\r\n"
                                   "Accept-Charset: ISO-8859-1,utf-8;q=0.7,*;q=0.7\r\n"
                                   "Keep-Alive: 300\r\n"
                                   "Connection: keep-alive\r\n"
                                   "\r\n";

TEST(ServerFinder, OpensAtItsGeometryAndFetchesTheListIntoTheGrid) {
    FinderFixture f;
    ServerFinder& w = *f.finder;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Game Finder"));
    // Sizes and positions are given in twips and converted with px, so they follow the screen's
    // scale.
    EXPECT_EQ(w.size(), QSize(px(9525), px(6285)));
    EXPECT_EQ(w.grid().geometry(), QRect(px(60), px(1080), px(9435), px(4815)));
    EXPECT_EQ(w.chkFull().geometry(), QRect(px(6840), px(720), px(2535), px(255)));
    EXPECT_EQ(w.lblStatus().geometry(), QRect(px(60), px(5940), px(9375), px(315)));
    EXPECT_EQ(w.lblHeader().text(),
              QStringLiteral("Servers published less than one hour ago matching your version: "
                             "1.2.1"));
    // Plain text keeps server-supplied text from being rendered as markup.
    EXPECT_EQ(w.lblHeader().textFormat(), Qt::PlainText);
    EXPECT_EQ(w.lblStatus().textFormat(), Qt::PlainText);
    // This is the status before any reply has arrived.
    EXPECT_EQ(f.status(), QStringLiteral("Connecting to game find server..."));
    EXPECT_EQ(f.grid().rows(), 0);

    ASSERT_TRUE(f.web.waitForRequests(1));
    // The fixture's port is never 80: the Host line names it.
    ASSERT_NE(f.web.port(), 80);
    // The query's password, full and empty values match the boxes' starting states, in the order
    // request takes them.
    EXPECT_EQ(f.web.requests()[0],
              "GET /games/korvanth/gethosts.php?version=1.2.1&password=0&full=0&empty=1 "
              "HTTP/1.1\r\nHost: 127.0.0.1:" +
                  QByteArray::number(f.web.port()) + "\r\n" + kRequestHeaders);
    ASSERT_TRUE(f.waitForList());
    // A pass flag of 0 shows as "open" and 1 as "REQUIRED", and players show as "n / max".
    EXPECT_EQ(f.gridRows(), (std::vector<QStringList>{
                                kHeader,
                                {"10.0.0.1", "2010", "open", "3 / 8", "Fun"},
                                {"games.example", "2011", "REQUIRED", "0 / 16", "Pw only"}}));
    TextGrid& g = f.grid();
    EXPECT_TRUE(g.isHeaderFixed());
    EXPECT_TRUE(g.horizontalHeader()->isVisible());
    EXPECT_EQ(g.horizontalHeaderItem(4)->text(), QStringLiteral("Notes"));
    // rowCount counts only the rows below the fixed header, unlike rows(), which counts the header
    // as well.
    EXPECT_EQ(g.rowCount(), 2); // the rows below the header
    EXPECT_EQ(g.columnWidth(0), px(2000));
    EXPECT_EQ(g.columnWidth(4), px(5000));
    EXPECT_EQ(g.item(1, 4)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The rows reach the screen.
    EXPECT_TRUE(g.rowRect(1).isValid());
    // The second server row starts inside the viewport, so the rows are actually laid out on
    // screen.
    EXPECT_TRUE(g.viewport()->rect().contains(g.rowRect(2).topLeft()));
}

// Only the Host line depends on the port: 80 is left out, and any other port, including 79 and 81,
// is appended.
TEST(ServerFinder, TheHostLineNamesTheWebServersPortWhenItIsNot80) {
    const struct {
        int port;
        QByteArray host;
    } cases[] = {
        {80, "web.test"},
        {79, "web.test:79"},
        {81, "web.test:81"},
        {8080, "web.test:8080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        const WebServer web{QStringLiteral("web.test"), c.port, QStringLiteral("x")};
        // request's flags give password=1, full=0, empty=1, the order the query string takes them.
        EXPECT_EQ(ServerFinder::request(web, true, false, true),
                  "GET /games/korvanth/gethosts.php?version=1.2.1&password=1&full=0&empty=1 "
                  "HTTP/1.1\r\nHost: " +
                      c.host + "\r\n" + kRequestHeaders);
    }
}

TEST(ServerFinder, WaitsForTheMarkerSplitOverTwoArrivalsAndShowsTheStatesInOrder) {
    // An empty reply means the web fixture sends nothing on its own, so the test sends the pieces
    // itself.
    FinderFixture f(QByteArray{});
    ASSERT_TRUE(f.web.waitForRequests(1));
    // This status shows the request has gone out and the finder is waiting for the list.
    ASSERT_TRUE(pumpUntil([&] { return f.status() == QStringLiteral("Requesting list..."); }));
    const QByteArray reply = httpReply("[a|1|0|n|1|2]\r\n-END-");
    // The cut three bytes before the end splits the marker as "-E" and "ND-"; each piece is sent
    // only after the finder has counted the one before.
    ASSERT_TRUE(f.web.sendPieces(reply, {reply.size() - 3},
                                 [&] { return qint64(f.finder->reply().received()); }));
    EXPECT_EQ(f.status(), QStringLiteral("Done"));
    EXPECT_EQ(f.grid().rows(), 2);
    // The finder closes the connection itself once the marker is whole.
    ASSERT_TRUE(pumpUntil([&] { return f.web.clientGone(); })); // closed at the marker
}

TEST(ServerFinder, ShowsEveryReplyShape) {
    const struct {
        const char* name;
        QByteArray reply;
        std::vector<QStringList> rows;
        bool fixed;
    } cases[] = {
        {"no record: the header row alone, not fixed",
         httpReply("no servers\r\n-END-"),
         {kHeader},
         false},
        {"a chunked reply",
         chunkedHttpReply("[a|1|1.0|n|1|2]\r\n[b|2|2|m|3|4]\r\n-END-\r\n", 7),
         {kHeader, {"a", "1", "REQUIRED", "1 / 2", "n"}, {"b", "2", "open", "3 / 4", "m"}},
         true},
        {"blanks and markup between records",
         httpReply("[a|1|0|n|1|2] <br>\r\n[b|2|0|m|3|4]-END-"),
         {kHeader, {"a", "1", "open", "1 / 2", "n"}, {"b", "2", "open", "3 / 4", "m"}},
         true},
        {"markup in the notes stays text",
         httpReply("[<b>x</b>|70000|word|<img src=x>|-40000|12]-END-"),
         {kHeader, {"<b>x</b>", "0", "open", "0 / 12", "<img src=x>"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f(c.reply);
        ASSERT_TRUE(f.waitForList());
        EXPECT_EQ(f.gridRows(), c.rows);
        EXPECT_EQ(f.grid().isHeaderFixed(), c.fixed);
        EXPECT_EQ(f.grid().horizontalHeader()->isVisible(), c.fixed);
    }
}

TEST(ServerFinder, AFailedFetchKeepsTheListAndItsStatus) {
    const QByteArray tooManyRecords = [] {
        QByteArray body;
        // One record more than kMaxHosts.
        for (std::size_t i = 0; i <= kMaxHosts; ++i)
            body += "[h|1|0|n|1|2]";
        return httpReply(body + "-END-");
    }();
    // The spaces alone already reach kMaxBytes, so the headers take the reply past it.
    const QByteArray tooLong = httpReply(QByteArray(HostListReply::kMaxBytes, ' '));
    const struct {
        const char* name;
        QByteArray reply;
        bool clientCloses;
    } cases[] = {
        {"no marker from a server that never closes", httpReply("[z|9|0|n|1|2]"), false},
        {"more records than a list may hold", tooManyRecords, true},
        {"a reply longer than a list may be", tooLong, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        // The connection stays open after the reply, so a reply with no marker never completes.
        f.web.closeAfterReply = false;
        ASSERT_TRUE(f.waitForList());
        const auto shown = f.gridRows();
        f.web.reply = c.reply;
        // Refresh fetches again with the new reply while the first list is still on screen.
        QTest::mouseClick(&f.finder->cmdRefresh(), Qt::LeftButton);
        ASSERT_TRUE(f.web.waitForRequests(2));
        // A refused reply makes the finder close its end; one with no marker is only seen to have
        // arrived in full.
        if (c.clientCloses)
            ASSERT_TRUE(pumpUntil([&] { return f.web.clientGone(); }));
        else
            ASSERT_TRUE(pumpUntil([&] { return f.finder->reply().received() == c.reply.size(); }));
        EXPECT_EQ(f.status(), QStringLiteral("Requesting list..."));
        // A failed fetch leaves the previous rows and the request status in place.
        EXPECT_EQ(f.gridRows(), shown);
    }
}

TEST(ServerFinder, AnUnreachableServerLeavesTheConnectingStatus) {
    FinderFixture f(kTwoServers, HttpFixture::refusingPort());
    // The refused connection shows only as the socket's error state.
    ASSERT_TRUE(pumpUntil([&] { return f.finder->websock().state() == SockError; }));
    EXPECT_EQ(f.status(), QStringLiteral("Connecting to game find server..."));
    EXPECT_EQ(f.grid().rows(), 0);
}

TEST(ServerFinder, RefreshAndEveryChangeOfABoxFetchWithTheBoxesNewValues) {
    FinderFixture f;
    ASSERT_TRUE(f.waitForList());
    // Cuts each request down to the part of its query from "password=" to the protocol.
    auto query = [&](int n) {
        const QByteArray& r = f.web.requests()[static_cast<std::size_t>(n)];
        return r.mid(r.indexOf("password="), r.indexOf(" HTTP") - r.indexOf("password="));
    };
    QTest::mouseClick(&f.finder->chkPassword(), Qt::LeftButton);
    ASSERT_TRUE(f.web.waitForRequests(2));
    EXPECT_EQ(query(1), QByteArray("password=1&full=0&empty=1"));

    f.finder->chkFull().setFocus();
    // Space toggles the focused box the same as a click, and it also refetches.
    QTest::keyClick(&f.finder->chkFull(), Qt::Key_Space);
    ASSERT_TRUE(f.web.waitForRequests(3));
    EXPECT_EQ(query(2), QByteArray("password=1&full=1&empty=1"));

    QTest::mouseClick(&f.finder->chkEmpty(), Qt::LeftButton);
    ASSERT_TRUE(f.web.waitForRequests(4));
    EXPECT_EQ(query(3), QByteArray("password=1&full=1&empty=0"));

    // Refresh repeats the last query without changing any box.
    QTest::mouseClick(&f.finder->cmdRefresh(), Qt::LeftButton);
    ASSERT_TRUE(f.web.waitForRequests(5));
    EXPECT_EQ(query(4), QByteArray("password=1&full=1&empty=0"));
    ASSERT_TRUE(f.waitForList());
    // Five fetches took five connections, one per fetch.
    EXPECT_EQ(f.web.connectionsAccepted(), 5);
}

TEST(ServerFinder, ADoubleClickOnAServerFillsTheDialogAndConnects) {
    // The password is kept only when the row's address and port match the dialog's fields;
    // "2011.2" still matches 2011, so the port is compared as a number.
    const struct {
        const char* name;
        QString dialogAddress, dialogPort;
        int row;
        QString password; // what goes to the server
    } cases[] = {
        {"the protected server the dialog holds keeps its password", "games.example", "2011", 2,
         "s3cret"},
        {"the same server with the port written otherwise", "games.example", "2011.2", 2, "s3cret"},
        {"the open server the dialog holds keeps its password", "10.0.0.1", "2010", 1, "s3cret"},
        {"an open server on another port: the password is cleared", "10.0.0.1", "2011", 1, ""},
        {"an open server at another address: the password is cleared", "games.example", "2010", 1,
         ""},
        {"the first row", "127.0.0.1", "2010", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        f.dialog.txtServerAddress().setText(c.dialogAddress);
        f.dialog.txtServerPort().setText(c.dialogPort);
        ASSERT_TRUE(f.waitForList());
        f.doubleClickRow(c.row);
        ASSERT_EQ(f.calls.size(), 1u);
        // The address and port sent come from the double-clicked row, not from the dialog's
        // fields.
        EXPECT_EQ(f.calls[0].address, f.grid().text(c.row, 0));
        EXPECT_EQ(QString::number(f.calls[0].port), f.grid().text(c.row, 1));
        EXPECT_EQ(f.calls[0].password, c.password);
        EXPECT_EQ(f.delivered, 1);
        EXPECT_FALSE(f.finder->isVisible());
        // The finder closes as accepted, the delivery callback runs once, and the dialog hides
        // after connecting.
        EXPECT_EQ(f.finder->result(), QDialog::Accepted);
        EXPECT_FALSE(f.dialog.isVisible());
    }
}

TEST(ServerFinder, AnotherServerThatAsksForAPasswordWaitsInTheDialogForIt) {
    const struct {
        const char* name;
        QString dialogAddress, dialogPort;
    } cases[] = {
        {"another port", "games.example", "2010"},
        {"another address", "10.0.0.1", "2011"},
    };
    // A protected server other than the one in the dialog: the dialog is filled in and its
    // password cleared, and nothing connects yet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        f.dialog.txtServerAddress().setText(c.dialogAddress);
        f.dialog.txtServerPort().setText(c.dialogPort);
        ASSERT_TRUE(f.waitForList());
        ASSERT_EQ(f.grid().text(2, 2), QStringLiteral("REQUIRED"));
        f.doubleClickRow(2);
        EXPECT_TRUE(f.calls.empty());
        // No message box is raised; the empty password box is left for the player to fill in.
        EXPECT_TRUE(f.box.shown.empty());
        EXPECT_EQ(f.dialog.txtServerAddress().text(), QStringLiteral("games.example"));
        EXPECT_EQ(f.dialog.txtServerPort().text(), QStringLiteral("2011"));
        EXPECT_EQ(f.dialog.txtServerPassword().text(), QString());
        EXPECT_TRUE(f.dialog.isVisible());
        EXPECT_EQ(f.dialog.focusWidget(), &f.dialog.txtServerPassword());
        // hasFocus holds only once the dialog's window is active, so events are pumped until it
        // is.
        EXPECT_TRUE(pumpUntil([&] { return f.dialog.txtServerPassword().hasFocus(); }));
        EXPECT_FALSE(f.finder->isVisible());
        EXPECT_EQ(f.finder->result(), QDialog::Accepted);

        // The player types the password and presses Connect.
        QTest::keyClicks(&f.dialog.txtServerPassword(), QStringLiteral("pw"));
        // Connect then uses the filled-in address and port with the typed password.
        QTest::mouseClick(&f.dialog.cmdConnect(), Qt::LeftButton);
        ASSERT_EQ(f.calls.size(), 1u);
        EXPECT_EQ(f.calls[0].address, QStringLiteral("games.example"));
        EXPECT_EQ(f.calls[0].port, 2011);
        EXPECT_EQ(f.calls[0].password, QStringLiteral("pw"));
    }
}

TEST(ServerFinder, ADoubleClickOutsideTheServerRowsDoesNothing) {
    FinderFixture f;
    ASSERT_TRUE(f.waitForList());
    TextGrid& g = f.grid();
    // The fixed header row and the empty space below the last row.
    doubleClick(g.horizontalHeader()->viewport(), QPoint(5, g.horizontalHeader()->height() / 2));
    doubleClick(g.viewport(), QPoint(5, g.rowRect(2).bottom() + 10));
    // Row 0 is the header and row 3 is past the last server, so both direct calls are ignored.
    f.finder->gridDblClick(0);
    f.finder->gridDblClick(3);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(f.finder->isVisible());
    // The dialog keeps its address and the finder stays open.
    EXPECT_EQ(f.dialog.txtServerAddress().text(), QStringLiteral("127.0.0.1"));

    // With no server listed, the header row is the only row and not fixed.
    FinderFixture none(httpReply("-END-"));
    ASSERT_TRUE(none.waitForList());
    // With no server listed, double-clicking the lone header row is ignored as well.
    none.doubleClickRow(0);
    EXPECT_TRUE(none.calls.empty());
    EXPECT_TRUE(none.finder->isVisible());
    EXPECT_EQ(none.dialog.txtServerPort().text(), QStringLiteral("2010"));
}

TEST(ServerFinder, AServerPortOutOfRangeMeetsTheDialogsOwnCheck) {
    // Port 65536 is outside 16 bits, so the grid shows 0.
    FinderFixture f(httpReply("[10.0.0.9|65536|0|n|1|2]-END-"));
    ASSERT_TRUE(f.waitForList());
    EXPECT_EQ(f.grid().text(1, 1), QStringLiteral("0"));
    f.doubleClickRow(1);
    EXPECT_TRUE(f.calls.empty());
    // The dialog's own port check raises its message and nothing connects.
    EXPECT_EQ(f.box.shown, std::vector<QString>{QStringLiteral("Invalid server port number")});
    EXPECT_FALSE(f.finder->isVisible()); // the finder closes whatever the dialog did
    EXPECT_TRUE(f.dialog.isVisible());
}

} // namespace
} // namespace kv::test
