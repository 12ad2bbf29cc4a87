/*
 * Runs the connect dialog: boxes for name, address, port and password, a row of colour swatches,
 * and Connect, Get List and Cancel buttons. Each showing after a close reloads the "last login"
 * settings section, and the password is passed through the secret box's reveal. Connect saves
 * every box back, then checks the values and hands them to connectToServer. A press area raised
 * over the swatches turns press positions into a colour index. Get List only calls
 * openServerFinder.
 */
#include "net/ConnectDialog.h"

#include "platform/AppFonts.h"
#include "platform/TwipGeometry.h"
#include "platform/WindowPlacement.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "platform/MessageBox.h"
#include "platform/SecretBox.h"
#include "platform/SettingsStore.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kv {

namespace {

const QString kSection = QStringLiteral("last login");
// The boxes' texts before any login has been stored.
const QString kDefaultAddress = QStringLiteral("127.0.0.1");
const QString kDefaultPort = QStringLiteral("2010");

// The dialog's client area in twips.
constexpr int kClientWidth = 3945;
constexpr int kClientHeight = 2925;
// Where the dialog stands over the main window, in twips.
constexpr int kOffsetLeft = 6435;
constexpr int kOffsetTop = 3660;

// The row of swatches and the area over it that catches presses, in twips.
constexpr int kSwatchLeft = 1860;
// Swatch i starts at 1860 + 300·i twips, so 195-twip swatches leave a 105-twip gap between
// neighbours. The press area starts 120 twips left of the first swatch.
constexpr int kSwatchStep = 300;
constexpr int kSwatchTop = 1620;
constexpr int kSwatchWidth = 195;
constexpr int kSwatchHeight = 255;
constexpr int kSelectLeft = 1740;
constexpr int kSelectTop = 1620;

// The index in this table is the colour index stored as "player color" and passed to
// connectToServer.
constexpr std::array<ColourRGB, kNumColours> kSwatchColours{{
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 255, 255},
    {0, 0, 255},
    {255, 0, 255},
}};

int swatchLeft(int i) {
    return kSwatchLeft + kSwatchStep * i;
}

} // namespace

// --- swatches and the press area ---

ColourSwatch::ColourSwatch(ColourRGB colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

// Repaints only when the mark actually changes.
void ColourSwatch::setMarked(bool marked) {
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

// Fills the swatch with its colour, then draws a black frame whose width and style come from
// borderWidth and borderStyle. The frame is inset by half the pen width so the whole stroke stays
// inside the widget.
void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(colour_.r, colour_.g, colour_.b));
    const int w = borderWidth();
    QPen pen(Qt::black, w, borderStyle());
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double inset = w / 2.0;
    p.drawRect(QRectF(inset, inset, width() - w, height() - w));
}

// Reports the press in the area's own pixels. Accepting the event keeps it from going on to the
// dialog.
void PressArea::mousePressEvent(QMouseEvent* event) {
    if (onPress)
        onPress(event->position().toPoint());
    event->accept();
}

// --- the dialog ---

ConnectDialog::ConnectDialog(Services services, QWidget* parent)
    : QDialog(parent), settings_(services.settings), secrets_(services.secrets),
      messageBox_(services.messageBox) {
    setWindowTitle(QStringLiteral("Connect"));
    setFont(appFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    setFixedSize(px(kClientWidth), px(kClientHeight));
    buildControls();
}

void ConnectDialog::buildControls() {
    auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        place(l, 120, top, 1455, 285);
    };
    auto box = [this](const QString& text, int top, int width) {
        auto* e = new QLineEdit(text, this);
        place(e, 1740, top, width, 285);
        return e;
    };
    label(QStringLiteral("Player Name:"), 180);
    txtPlayerName_ = box(QString(), 180, 2055);
    label(QStringLiteral("Server Address:"), 540);
    txtServerAddress_ = box(kDefaultAddress, 540, 2055);
    label(QStringLiteral("Server Port:"), 900);
    txtServerPort_ = box(kDefaultPort, 900, 915);
    label(QStringLiteral("Server Password"), 1260);
    txtServerPassword_ = box(QString(), 1260, 2055);
    // The password box shows masked characters instead of its text.
    txtServerPassword_->setEchoMode(QLineEdit::Password);
    label(QStringLiteral("Preferred Color:"), 1620);

    for (int i = 0; i < kNumColours; ++i) {
        auto* s = new ColourSwatch(kSwatchColours[static_cast<std::size_t>(i)], this);
        place(s, swatchLeft(i), kSwatchTop, kSwatchWidth, kSwatchHeight);
        shpUserColor_[static_cast<std::size_t>(i)] = s;
    }
    // Swatch 0 starts marked, and formLoad marks it again on each load.
    shpUserColor_[0]->setMarked(true);
    lblShapeSelect_ = new PressArea(this);
    place(lblShapeSelect_, kSelectLeft, kSelectTop, 1935, 255);
    // Raised above the swatches so presses on them reach the press area, which picks the colour.
    lblShapeSelect_->raise();
    lblShapeSelect_->onPress = [this](QPoint p) { lblShapeSelectMouseDown(p); };

    auto button = [this](const QString& text, int left, int top) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        place(b, left, top, 1455, 375);
        return b;
    };
    cmdConnect_ = button(QStringLiteral("Connect"), 480, 1980);
    cmdGetList_ = button(QStringLiteral("Get List"), 2040, 1980);
    cmdCancel_ = button(QStringLiteral("Cancel"), 1260, 2460);
    // Connect is the only default button; the others have auto-default off, so Enter presses
    // Connect.
    cmdConnect_->setDefault(true);
    connect(cmdConnect_, &QPushButton::clicked, this, [this] { cmdConnectClick(); });
    connect(cmdGetList_, &QPushButton::clicked, this, [this] { cmdGetListClick(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancelClick(); });

    // Tab moves through the four boxes in order, then Connect, Get List and Cancel. The swatches
    // and the press area are left out of this order.
    setTabOrder(txtPlayerName_, txtServerAddress_);
    setTabOrder(txtServerAddress_, txtServerPort_);
    setTabOrder(txtServerPort_, txtServerPassword_);
    setTabOrder(txtServerPassword_, cmdConnect_);
    setTabOrder(cmdConnect_, cmdGetList_);
    setTabOrder(cmdGetList_, cmdCancel_);
}

void ConnectDialog::showEvent(QShowEvent* event) {
    // The first showing after a close is a fresh load.
    if (!loaded_)
        formLoad();
    QDialog::showEvent(event);
}

// Clearing loaded_ on every close through done, whether by Connect, Cancel or the finder, makes
// the next showing reload.
void ConnectDialog::done(int result) {
    loaded_ = false;
    QDialog::done(result);
}

void ConnectDialog::formLoad() {
    loaded_ = true;
    // Back to the design colour, then the last login over it (it sets every box, and the
    // colour only when a valid one is stored).
    selectUserColor(0);
    loadLastLogin();
}

// Every box is overwritten from the stored login, with the defaults when nothing is stored. The
// stored password is passed through secrets_.reveal.
void ConnectDialog::loadLastLogin() {
    txtPlayerName_->setText(settings_.value(kSection, QStringLiteral("player name"), QString()));
    txtServerAddress_->setText(
        settings_.value(kSection, QStringLiteral("server address"), kDefaultAddress));
    txtServerPort_->setText(settings_.value(kSection, QStringLiteral("server port"), kDefaultPort));
    txtServerPassword_->setText(
        secrets_.reveal(settings_.value(kSection, QStringLiteral("server password"), QString())));

    // A stored colour that is not a whole number from 0 to 5, such as "7" or "red", leaves swatch
    // 0 marked.
    bool whole = false;
    const int colour =
        settings_.value(kSection, QStringLiteral("player color"), QStringLiteral("0"))
            .trimmed()
            .toInt(&whole);
    if (whole && colour >= 0 && colour < kNumColours)
        selectUserColor(colour);

    // Placed at the fixed offset from the parent's outer frame. Without a parent, the position is
    // left alone.
    if (QWidget* main = parentWidget())
        placeRelativeTo(*this, *main, kOffsetLeft, kOffsetTop, AnchorCorner::OuterFrame);
}

// cmdConnectClick calls this before its checks, so the values are stored whether or not they pass.
// The password is stored through secrets_.protect, and the colour as its index.
void ConnectDialog::saveLastLogin() {
    settings_.setValue(kSection, QStringLiteral("player name"), txtPlayerName_->text());
    settings_.setValue(kSection, QStringLiteral("server address"), txtServerAddress_->text());
    settings_.setValue(kSection, QStringLiteral("server port"), txtServerPort_->text());
    settings_.setValue(kSection, QStringLiteral("server password"),
                       secrets_.protect(txtServerPassword_->text()));
    settings_.setValue(kSection, QStringLiteral("player color"), QString::number(userColor_));
}

// Marks exactly the swatch at index and unmarks the rest.
void ConnectDialog::selectUserColor(int index) {
    userColor_ = index;
    for (int i = 0; i < kNumColours; ++i)
        swatch(i).setMarked(i == index);
}

// Converts the press from the area's pixels back to dialog twips by adding the area's own offset,
// then tests each swatch rectangle with inclusive edges. Every swatch is unmarked first. A press
// in a gap, such as twip x 2100 between swatch 0 (1860..2055) and swatch 1 (2160..2355), leaves no
// swatch marked and userColor_ unchanged.
void ConnectDialog::lblShapeSelectMouseDown(QPoint pixels) {
    const int x = pixels.x() * kTwipsPerPixel + kSelectLeft;
    const int y = pixels.y() * kTwipsPerPixel + kSelectTop;
    for (int i = 0; i < kNumColours; ++i) {
        swatch(i).setMarked(false);
        const int left = swatchLeft(i);
        if (left <= x && x <= left + kSwatchWidth && kSwatchTop <= y &&
            y <= kSwatchTop + kSwatchHeight) {
            userColor_ = i;
            swatch(i).setMarked(true);
        }
    }
}

void ConnectDialog::cmdConnectClick() {
    saveLastLogin();
    // The port is checked as it will be used: rounded to a whole number.
    const auto port = toInt16(leadingNumber(txtServerPort_->text()));
    // Only ports 1 to 32766 pass, so "0" or "40000" is refused. The dialog then stays open with
    // the values already saved.
    if (!port || *port <= 0 || *port >= 32767) {
        messageBox_.show(QStringLiteral("Invalid server port number"));
        return;
    }
    if (txtPlayerName_->text().isEmpty()) {
        messageBox_.show(QStringLiteral("Please enter a name for yourself"));
        return;
    }
    if (txtServerAddress_->text().isEmpty()) {
        messageBox_.show(QStringLiteral("Please enter the address of the server"));
        return;
    }
    // connectToServer is optional. Without it, the dialog still delivers events and closes.
    if (connectToServer)
        connectToServer(txtPlayerName_->text(), txtServerAddress_->text(), *port,
                        txtServerPassword_->text(), static_cast<std::int16_t>(userColor_));
    if (deliverEvents)
        deliverEvents();
    done(QDialog::Accepted);
}

void ConnectDialog::cmdGetListClick() {
    if (openServerFinder)
        openServerFinder();
}

void ConnectDialog::cmdCancelClick() {
    done(QDialog::Rejected);
}

} // namespace kv
