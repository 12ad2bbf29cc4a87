/*
 * Fetches the list of published game servers over a raw socket, shows it in a grid, and hands a
 * double-clicked server to the connect dialog. The first showing runs formLoad, which places the
 * window, sets the header and starts a fetch. refreshHostList, the Refresh button and each box
 * toggle start it over. The socket's connected callback sends a request built from the three
 * boxes, each arrival feeds reply_, and a complete reply is parsed into hosts_ and drawn under a
 * header row. gridDblClick maps grid row r to hosts_[r - 1] and either connects at once or leaves
 * the dialog waiting for a password.
 */
#include "finder/ServerFinder.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/Version.h"
#include "net/ConnectDialog.h"
#include "platform/AppFonts.h"
#include "platform/PlainText.h"
#include "platform/TwipGeometry.h"
#include "platform/WindowPlacement.h"

namespace kv {

namespace {

// The window's client area in twips.
constexpr int kClientWidth = 9525;
constexpr int kClientHeight = 6285;

// One column each for address, port, password flag, players and notes, the five names that
// setupGrid writes into row 0.
constexpr int kColumns = 5;

QByteArray boxValue(bool checked) {
    return checked ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

// The connect dialog is held by reference, so it must outlive the finder. The web server and the
// event callback are moved out of services.
ServerFinder::ServerFinder(Services services, QWidget* parent)
    : QDialog(parent), web_(std::move(services.web)), connectDialog_(services.connectDialog),
      mainWindow_(services.mainWindow), deliverEvents_(std::move(services.deliverEvents)) {
    setWindowTitle(QStringLiteral("Game Finder"));
    setFont(appFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    // The size is fixed because every control is placed at a fixed twip rectangle, which px turns
    // into pixels.
    setFixedSize(px(kClientWidth), px(kClientHeight));
    buildControls();
    // The socket callbacks are set after buildControls, because websockConnect reads the boxes
    // that buildControls creates. Nothing happens on the socket until refreshHostList calls
    // connectToHost.
    websock_.onConnected = [this] { websockConnect(); };
    websock_.onDataArrival = [this](qint64) { websockDataArrival(); };
}

void ServerFinder::buildControls() {
    // Each label shows plain text and is placed by a twip rectangle given as left, top, width and
    // height.
    auto label = [this](const QString& text, int left, int top, int width, int height) {
        QLabel* l = makePlainLabel(this);
        setPlainText(l, text);
        place(l, left, top, width, height);
        return l;
    };
    // All three boxes stand in one column at left 6840, 300 twips apart (tops 120, 420 and 720).
    auto checkBox = [this](const QString& text, bool checked, int top) {
        auto* c = new QCheckBox(text, this);
        // setChecked runs before the toggled connection is made, so building a box does not start
        // a fetch.
        c->setChecked(checked);
        place(c, 6840, top, 2535, 255);
        // A change of the box's value, by mouse or keyboard, fetches with the new value.
        connect(c, &QCheckBox::toggled, this, [this] { refreshHostList(); });
        return c;
    };
    lblHeader_ =
        label(QStringLiteral("Servers published matching your version:"), 120, 120, 5055, 255);
    cmdRefresh_ = new QPushButton(QStringLiteral("Refresh"), this);
    // With auto-default off, the button does not become the dialog's default when it takes focus.
    cmdRefresh_->setAutoDefault(false);
    place(cmdRefresh_, 5340, 120, 1455, 255);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { refreshHostList(); });
    chkPassword_ = checkBox(QStringLiteral("Include password protected"), false, 120);
    // Empty hosts are included at first, while password protected and full hosts are left out
    // until their boxes are checked.
    chkEmpty_ = checkBox(QStringLiteral("Include empty hosts"), true, 420);
    chkFull_ = checkBox(QStringLiteral("Include full hosts"), false, 720);
    grid_ = new TextGrid(this);
    place(grid_, 60, 1080, 9435, 4815);
    // The grid reports the clicked row number, with 0 for the header row.
    grid_->onDoubleClick = [this](int row) { gridDblClick(row); };
    lblStatus_ = label(QString(), 60, 5940, 9375, 315);
}

// Nothing in this file clears loaded_, so formLoad runs only on the first showing of this object.
void ServerFinder::showEvent(QShowEvent* event) {
    if (!loaded_)
        formLoad();
    QDialog::showEvent(event);
}

// loaded_ is set first. The window is then placed and labelled, and the first fetch starts.
void ServerFinder::formLoad() {
    loaded_ = true;
    placeOverMainWindow();
    setPlainText(
        lblHeader_,
        QStringLiteral("Servers published less than one hour ago matching your version: ") +
            versionText());
    refreshHostList();
}

void ServerFinder::placeOverMainWindow() {
    // Centred over the main window where the screen shows it now.
    if (!mainWindow_)
        return;
    placeCentredOver(*this, *mainWindow_);
}

// Builds the whole HTTP/1.1 GET as bytes. The query carries the running version and the box values
// in the order password, full, empty, and a blank line ends the header. Example: with version text
// "1.2", only the empty box checked, and web server host "example" on port 8080, the query reads
// "?version=1.2&password=0&full=0&empty=1" and the Host line reads "example:8080".
QByteArray ServerFinder::request(const WebServer& web, bool password, bool full, bool empty) {
    return QByteArrayLiteral("GET /games/korvanth/gethosts.php?version=") +
           versionText().toLatin1() + QByteArrayLiteral("&password=") + boxValue(password) +
           QByteArrayLiteral("&full=") + boxValue(full) + QByteArrayLiteral("&empty=") +
           boxValue(empty) + QByteArrayLiteral(" HTTP/1.1\r\nHost: ") + web.hostAndPort().toUtf8() +
           QByteArrayLiteral("\r\n"
                             "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; "
                             "rv:1.9.0.3) Gecko/2008092417 Firefox/3.0.3\r\n"
                             "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/"
                             "*;q=0.8\r\n"
                             "Accept-Language: en-us,en;q=0.5\r\n"
                             "Accept-Charset: ISO-8859-1,utf-8;q=0.7,*;q=0.7\r\n"
                             "Keep-Alive: 300\r\n"
                             "Connection: keep-alive\r\n"
                             "\r\n");
}

// Dropping the reply first keeps bytes from an earlier fetch out of this one. An open socket is
// closed, so the new host, port and connection start from a closed socket.
void ServerFinder::refreshHostList() {
    reply_.clear();
    if (websock_.state() != SockClosed)
        websock_.close();
    websock_.setRemoteHost(web_.host);
    websock_.setRemotePort(web_.port);
    setStatus(QStringLiteral("Connecting to game find server..."));
    websock_.connectToHost();
}

// The boxes are read when the connection is made, not when the fetch started, so a box changed in
// between takes effect.
void ServerFinder::websockConnect() {
    const QByteArray bytes =
        request(web_, chkPassword_->isChecked(), chkFull_->isChecked(), chkEmpty_->isChecked());
    setStatus(QStringLiteral("Requesting list..."));
    websock_.send(bytes);
}

// Each arrival appends what the socket holds to reply_, which answers whether the reply is still
// coming, complete or refused.
void ServerFinder::websockDataArrival() {
    switch (reply_.append(websock_.read())) {
    case HostListReply::Progress::Collecting:
        return;
    case HostListReply::Progress::Complete:
        // The connection ends as soon as the whole reply is in, before it is parsed.
        websock_.close();
        parseHostList();
        return;
    case HostListReply::Progress::Refused:
        // Too long or broken: the connection ends and the grid keeps what it shows.
        websock_.close();
        return;
    }
}

// A failed parse leaves hosts_, the grid and the status line as they were. Only a full parse
// replaces hosts_ and redraws.
void ServerFinder::parseHostList() {
    std::optional<std::vector<GameHost>> hosts = kv::parseHostList(reply_.text());
    if (!hosts)
        return; // more records than a list may hold: nothing of it is shown
    setStatus(QStringLiteral("Processing data..."));
    hosts_ = std::move(*hosts);
    showHostList();
}

// Clears the grid to five columns and puts the column names in row 0, so host i lands in row i +
// 1.
void ServerFinder::setupGrid() {
    grid_->clearAll(kColumns);
    grid_->addRow({QStringLiteral("IP Addr"), QStringLiteral("Port"), QStringLiteral("Pass?"),
                   QStringLiteral("Players"), QStringLiteral("Notes")});
}

void ServerFinder::showHostList() {
    setupGrid();
    for (const GameHost& h : hosts_) {
        // Players show as count over maximum: 3 of 8 gives "3 / 8".
        grid_->addRow(
            {h.ipAddr, QString::number(h.port),
             h.passworded ? QStringLiteral("REQUIRED") : QStringLiteral("open"),
             QString::number(h.playerCount) + QStringLiteral(" / ") + QString::number(h.maxPlayers),
             h.notes});
    }
    // Two rows means at least one host besides the header. With an empty list this step is
    // skipped, and gridDblClick acts only while the header is fixed.
    if (grid_->rows() >= 2) {
        grid_->setHeaderFixed(true);
        grid_->setColumnWidthTwips(0, 2000);
        grid_->setColumnWidthTwips(4, 5000);
        grid_->setCellAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    setStatus(QStringLiteral("Done"));
}

void ServerFinder::gridDblClick(int row) {
    // Only a server's row joins; the header row and the space below the rows do nothing.
    if (row < 1 || row >= grid_->rows() || !grid_->isHeaderFixed())
        return;
    const QString address = grid_->text(row, 0);
    const QString port = grid_->text(row, 1);
    // Row r shows host r - 1 of the list.
    const auto host = static_cast<std::size_t>(row - 1);
    // A row with no matching entry in hosts_ counts as open.
    const bool passworded = host < hosts_.size() && hosts_[host].passworded;
    // The password in the dialog belongs to the server the dialog holds: it does not go to
    // another one.
    const bool sameServer = connectDialog_.txtServerAddress().text() == address &&
                            toInt16(leadingNumber(connectDialog_.txtServerPort().text())) ==
                                toInt16(leadingNumber(port));
    // sameServer is worked out from the dialog's old texts before they are overwritten. The ports
    // go through the same leadingNumber and toInt16 conversion that cmdConnectClick uses.
    connectDialog_.txtServerAddress().setText(address);
    connectDialog_.txtServerPort().setText(port);
    if (!sameServer)
        connectDialog_.txtServerPassword().clear();
    if (!sameServer && passworded) {
        // Such a server refuses a login without its password: the dialog waits for the player
        // to type it and press Connect.
        websock_.close();
        // The finder closes before the dialog is raised, so the dialog's password box takes the
        // focus.
        done(QDialog::Accepted);
        connectDialog_.show();
        connectDialog_.raise();
        connectDialog_.activateWindow();
        connectDialog_.txtServerPassword().setFocus();
        return;
    }
    // Pending events are delivered once before Connect is pressed. If cmdConnectClick refuses the
    // values, it shows a message, and the finder still closes below.
    if (deliverEvents_)
        deliverEvents_();
    connectDialog_.cmdConnectClick();
    websock_.close();
    done(QDialog::Accepted);
}

void ServerFinder::setStatus(const QString& text) {
    setPlainText(lblStatus_, text);
}

} // namespace kv
