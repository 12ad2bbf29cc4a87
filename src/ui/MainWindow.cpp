/*
 * Builds the main window: a client area of fixed-position controls (game canvas, a Users panel
 * with one row per colour, credits, Shop and Spawn buttons, radar, chat label and line, status bar
 * and a clickable connect area) and the File and Settings menus. User actions leave through public
 * std::function callbacks such as onConnect, onShop or onExit, each called only when set. The
 * Settings marks mirror menus_: every click calls into it and then rereads all marks, and its
 * onChanged does the same. Resizing the client area resizes the canvas and moves the side and
 * bottom panels with it.
 */
#include "ui/MainWindow.h"

#include "platform/AppFonts.h"
#include "platform/PlainText.h"
#include "platform/TwipGeometry.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QPixmap>

#include <cmath>

namespace kv {

namespace {

// The client area (below the menu bar) as the window is created, in twips.
constexpr int kClientWidth = 13410;
constexpr int kClientHeight = 10050;
// How much narrower and lower the canvas is than the client area.
constexpr int kSidePanelWidth = 1965;
// These equal the client size minus the canvas's placed size: 13410 - 11445 = 1965 and 10050 -
// 9120 = 930, so layout at the starting size asks for the canvas's placed size.
constexpr int kBottomPanelHeight = 930;

QString rgb(int r, int g, int b) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
}

// An empty foreground leaves the text colour to the palette, an empty background becomes
// transparent, and the border is a 1-pixel solid gray line.
QString labelStyle(const QString& fore, const QString& back, bool border) {
    QString s = QStringLiteral("QLabel { ");
    if (!fore.isEmpty())
        s += QStringLiteral("color: %1; ").arg(fore);
    s += QStringLiteral("background: %1; ")
             .arg(back.isEmpty() ? QStringLiteral("transparent") : back);
    if (border)
        s += QStringLiteral("border: 1px solid gray; ");
    return s + QStringLiteral("}");
}

// The client area; reports its size so the controls follow it.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QSize)> onResize;

protected:
    // The size is reported after every resize of the client area; nothing happens until onResize
    // is set.
    void resizeEvent(QResizeEvent*) override {
        if (onResize)
            onResize(size());
    }
};

// A fully transparent 32 by 32 pixmap with its hotspot at the top left, used to hide the pointer
// over the canvas.
QCursor transparentCursor() {
    QPixmap blank(32, 32);
    blank.fill(Qt::transparent);
    return QCursor(blank, 0, 0);
}

} // namespace

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (onClick)
        onClick();
    // The callback runs before QLabel's own handling, on a press of any button.
    QLabel::mousePressEvent(event);
}

MainWindow::MainWindow(SettingsStore& settings, const Sprites& sprites, QWidget* parent)
    : QMainWindow(parent), menus_(settings), sprites_(sprites),
      textMetrics_(appFont(QStringLiteral("MS Sans Serif"), 8.25, false)) {
    setWindowTitle(QStringLiteral("Korvanth"));
    // A null icon sprite leaves the platform's default window icon.
    if (!sprites.icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(sprites.icon)));
    buildControls();
    buildMenus();
    // Every second the timer calls onNetStatusTimer when set; it starts here, before anyone
    // outside can assign the callback, which is why it is checked.
    tmrCheckNetStatus_.setInterval(1000);
    connect(&tmrCheckNetStatus_, &QTimer::timeout, this, [this] {
        if (onNetStatusTimer)
            onNetStatusTimer();
    });
    tmrCheckNetStatus_.start();

    // Set after buildMenus and before load, so a change that load reports through onChanged
    // already reaches menu marks that exist.
    menus_.onChanged = [this] { syncMenuMarks(); };
    menus_.load();

    // Sizes the window so the client area below the menu bar is 13410 by 10050 twips.
    resize(px(kClientWidth), px(kClientHeight) + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    auto* client = new ClientArea(this);
    // The client size is converted to twips before layout, so all geometry stays in twip units.
    client->onResize = [this](QSize s) {
        layoutForClientSize(s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel);
    };
    central_ = client;
    setCentralWidget(central_);
    QPalette pal = central_->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Window));
    central_->setAutoFillBackground(true);

    const QFont kristen = appFont(QStringLiteral("Kristen ITC"), 9, true);
    const QFont sansBold = appFont(QStringLiteral("MS Sans Serif"), 8.25, true);

    canvas_ = new SurfaceWidget(central_, appFont(QStringLiteral("Comic Sans MS"), 9, true));
    // ClickFocus keeps the canvas out of Tab focus, and mouse tracking delivers moves with no
    // button held, which the steering needs.
    canvas_->setFocusPolicy(Qt::ClickFocus);
    canvas_->setMouseTracking(true);
    // The pointer is hidden over the canvas from the start; setCanvasPointerHidden can show it
    // again.
    canvas_->setCursor(transparentCursor());
    place(canvas_, 0, 0, 11445, 9120);

    frmUsers_ = new QGroupBox(QStringLiteral("Users"), central_);
    frmUsers_->setStyleSheet(QStringLiteral("QGroupBox { background: black; color: %1; "
                                            "border: 1px solid gray; margin-top: 0px; }"
                                            "QGroupBox::title { subcontrol-origin: padding; "
                                            "left: 4px; }")
                                 .arg(rgb(255, 255, 128)));
    frmUsers_->setFont(sansBold);
    place(frmUsers_, 11580, 60, 1755, 3675);
    for (int i = 0; i < kNumColours; ++i) {
        const auto k = static_cast<std::size_t>(i);
        imgUserColor_[k] = new QLabel(frmUsers_);
        if (!sprites_.userColor[k].isNull())
            imgUserColor_[k]->setPixmap(QPixmap::fromImage(sprites_.userColor[k]));
        // Each colour's row is 540 twips below the previous one: picture and name at 300, kills
        // and caps box at 600.
        place(imgUserColor_[k], 0, 300 + 540 * i, 315, 315);

        lbUserName_[k] = makePlainLabel<ClickLabel>(frmUsers_);
        lbUserName_[k]->setFont(sansBold);
        lbUserName_[k]->setStyleSheet(labelStyle(rgb(255, 255, 255), rgb(0, 0, 0), false));
        place(lbUserName_[k], 360, 300 + 540 * i, 1275, 255);

        lblKills_[k] = makePlainLabel(frmUsers_);
        lblKills_[k]->setAlignment(Qt::AlignCenter);
        lblKills_[k]->setFont(sansBold);
        lblKills_[k]->setStyleSheet(labelStyle(rgb(255, 255, 0), QString(), false));
        place(lblKills_[k], 60, 600 + 540 * i, 555, 255);

        picCaps_[k] = new SurfaceWidget(frmUsers_);
        place(picCaps_[k], 660, 600 + 540 * i, 975, 165);
    }

    label2_ = new QLabel(QStringLiteral("Credits"), central_);
    label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2_->setFont(kristen);
    label2_->setStyleSheet(labelStyle(rgb(0, 255, 0), rgb(0, 0, 0), true));
    place(label2_, 11700, 3960, 1515, 735);

    lblCredits_ = makePlainLabel(central_);
    lblCredits_->setText(QStringLiteral("0"));
    lblCredits_->setAlignment(Qt::AlignCenter);
    lblCredits_->setFont(kristen);
    lblCredits_->setStyleSheet(labelStyle(rgb(0, 255, 0), QString(), false));
    place(lblCredits_, 11760, 4320, 1395, 375);

    // The Shop and Spawn buttons show no picture until setButtonsState sets one.
    btnShop_ = new ClickLabel(central_);
    btnShop_->onClick = [this] {
        if (onShop)
            onShop();
    };
    place(btnShop_, 11700, 4800, 1620, 765);

    btnSpawn_ = new ClickLabel(central_);
    btnSpawn_->onClick = [this] {
        if (onSpawn)
            onSpawn();
    };
    place(btnSpawn_, 11700, 5760, 1620, 765);

    label3_ = new QLabel(QStringLiteral("-- Radar --"), central_);
    label3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3_->setFont(kristen);
    label3_->setStyleSheet(labelStyle(rgb(128, 255, 128), rgb(0, 0, 0), true));
    place(label3_, 11520, 6600, 1875, 1815);

    radar_ = new SurfaceWidget(central_);
    place(radar_, 11580, 6900, 1755, 1397);
    // The radar is cleared to its background picture and shown once right away.
    radar_->surface().setBackgroundPicture(&sprites_.radarBackground);
    radar_->surface().clear();
    radar_->surface().refresh();

    lblPrivChat_ = makePlainLabel<ClickLabel>(central_);
    lblPrivChat_->setText(QStringLiteral("Public Chat"));
    lblPrivChat_->setAlignment(Qt::AlignCenter);
    lblPrivChat_->setFont(sansBold);
    lblPrivChat_->setStyleSheet(labelStyle(QString(), rgb(255, 255, 255), true));
    place(lblPrivChat_, 60, 9240, 1275, 255);

    txtChat_ = new QLineEdit(central_);
    txtChat_->setFont(appFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    txtChat_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; }")
                                .arg(rgb(0, 255, 255), rgb(64, 0, 64)));
    place(txtChat_, 1440, 9225, 10035, 360);

    frameStatus_ = new QFrame(central_);
    frameStatus_->setStyleSheet(QStringLiteral("QFrame { background: black; }"));
    place(frameStatus_, 0, 9600, 13215, 375);

    lblNetStatus_ = makePlainLabel(frameStatus_);
    lblNetStatus_->setText(QStringLiteral("Disconnected"));
    lblNetStatus_->setAlignment(Qt::AlignCenter);
    lblNetStatus_->setFont(sansBold);
    lblNetStatus_->setStyleSheet(labelStyle(QString(), rgb(255, 128, 128), true));
    place(lblNetStatus_, 60, 60, 1335, 255);

    lblLag_ = makePlainLabel(frameStatus_);
    lblLag_->setText(QStringLiteral("0"));
    lblLag_->setAlignment(Qt::AlignCenter);
    lblLag_->setFont(sansBold);
    lblLag_->setStyleSheet(labelStyle(rgb(128, 255, 128), rgb(0, 0, 0), false));
    place(lblLag_, 1500, 60, 1035, 255);

    lbcConnect_ = new ClickLabel(central_);
    lbcConnect_->setStyleSheet(labelStyle(QString(), QString(), false));
    lbcConnect_->setCursor(Qt::PointingHandCursor);
    lbcConnect_->onClick = [this] {
        if (onConnect)
            onConnect();
    };
    place(lbcConnect_, 180, 5100, 3555, 975);
    // Raised so it sits above the canvas it overlaps, which was created earlier.
    lbcConnect_->raise();

    // The chat line takes the first focus.
    txtChat_->setFocus();
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    mnuFileConnect_ = file->addAction(QStringLiteral("Connect to server"));
    connect(mnuFileConnect_, &QAction::triggered, this, [this] {
        if (onConnect)
            onConnect();
    });
    mnuFileDisconnect_ = file->addAction(QStringLiteral("Disconnect"));
    // Disconnect starts greyed out.
    mnuFileDisconnect_->setEnabled(false);
    connect(mnuFileDisconnect_, &QAction::triggered, this, [this] {
        if (onDisconnect)
            onDisconnect();
    });
    file->addSeparator();
    // Exit takes the same path as closing the window.
    connect(file->addAction(QStringLiteral("Exit")), &QAction::triggered, this,
            [this] { exitProgram(); });

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    auto addMark = [this](QMenu* menu, const QString& caption, MenuMark item,
                          std::function<void()> handler) {
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        markActions_[static_cast<std::size_t>(item)] = a;
        // After the handler, all marks are reread from menus_, overriding Qt's own toggling of the
        // clicked action; this is how picking one of the directional-line items can uncheck the
        // others when menus_ says so.
        connect(a, &QAction::triggered, this, [this, handler] {
            handler();
            syncMenuMarks();
        });
    };
    QMenu* audio = settings->addMenu(QStringLiteral("Audio"));
    addMark(audio, QStringLiteral("Enable Music"), MenuMark::AudioMusic,
            [this] { menus_.clickAudioMusic(onMusicChanged); });
    addMark(audio, QStringLiteral("Enable Sound Effects"), MenuMark::AudioSfx,
            [this] { menus_.clickAudioSfx(); });
    connect(settings->addAction(QStringLiteral("Fonts")), &QAction::triggered, this, [this] {
        if (onFonts)
            onFonts();
    });
    QMenu* quark = settings->addMenu(QStringLiteral("Background Objects"));
    // The item = item capture copies the structured binding, since a lambda cannot capture a
    // binding directly before C++20.
    for (auto [caption, item] :
         {std::pair{"Stars", MenuMark::QuarkStars}, std::pair{"Quarks", MenuMark::QuarkQuarks}})
        addMark(quark, QString::fromLatin1(caption), item,
                [this, item = item] { menus_.clickBackgroundObjects(item); });
    QMenu* misc = settings->addMenu(QStringLiteral("Misc"));
    QMenu* line = misc->addMenu(QStringLiteral("Directional Line Visible"));
    for (auto [caption, item] : {std::pair{"Never", MenuMark::DirLineNever},
                                 std::pair{"Only while clicking", MenuMark::DirLineClick},
                                 std::pair{"Always", MenuMark::DirLineAlways}})
        addMark(line, QString::fromLatin1(caption), item,
                [this, item = item] { menus_.clickDirectionalLine(item); });
    addMark(misc, QStringLiteral("Check for updates on startup"), MenuMark::Updates,
            [this] { menus_.clickUpdates(); });
}

void MainWindow::syncMenuMarks() {
    for (std::size_t i = 0; i < markActions_.size(); ++i) {
        // MenuMark values without an action are skipped.
        if (markActions_[i])
            markActions_[i]->setChecked(menus_.isChecked(static_cast<MenuMark>(i)));
    }
}

void MainWindow::layoutForClientSize(int widthTwips, int heightTwips) {
    // Only the canvas grows and shrinks; the side panel follows its right edge and the chat
    // line and status bar its bottom edge. A size the window cannot take is skipped.
    const int canvasWidth = widthTwips - kSidePanelWidth;
    // At the starting client size this gives 11445 by 9120 twips; an axis whose result is negative
    // keeps its previous size.
    const int canvasHeight = heightTwips - kBottomPanelHeight;
    if (canvasWidth >= 0)
        canvas_->resize(px(canvasWidth), canvas_->height());
    if (canvasHeight >= 0)
        canvas_->resize(canvas_->width(), px(canvasHeight));
    // The panels are placed from the canvas's actual pixel size converted back to twips, so they
    // line up with what the canvas took even after rounding or a skipped axis.
    const int cw = canvas_->width() * kTwipsPerPixel;
    const int ch = canvas_->height() * kTwipsPerPixel;
    // The side-panel controls keep their heights and move sideways with the canvas's right edge,
    // each at its own offset.
    frmUsers_->move(px(cw + 105), frmUsers_->y());
    label2_->move(px(cw + 225), label2_->y());
    lblCredits_->move(px(cw + 285), lblCredits_->y());
    btnShop_->move(px(cw + 225), btnShop_->y());
    btnSpawn_->move(px(cw + 225), btnSpawn_->y());
    label3_->move(px(cw + 45), label3_->y());
    radar_->move(px(cw + 105), radar_->y());
    // The chat label, the chat line at the label's height and the status bar follow the canvas's
    // bottom edge.
    lblPrivChat_->move(lblPrivChat_->x(), px(ch + 105));
    txtChat_->move(txtChat_->x(), lblPrivChat_->y());
    frameStatus_->move(frameStatus_->x(), px(ch + 465));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted first; ending the program is left to onExit, the same call as the Exit
    // menu item.
    event->accept();
    exitProgram();
}

void MainWindow::exitProgram() {
    if (onExit)
        onExit();
}

void MainWindow::setCreditsText(const QString& text) {
    setPlainText(lblCredits_, text);
}

void MainWindow::setKillsText(int colour, const QString& text) {
    // Colours outside 0 to kNumColours - 1 are ignored, as in setUserName and
    // setUserNameBackground.
    if (colour >= 0 && colour < kNumColours)
        setPlainText(lblKills_[static_cast<std::size_t>(colour)], text);
}

void MainWindow::setLagText(const QString& text) {
    setPlainText(lblLag_, text);
}

void MainWindow::setUserName(int colour, const QString& caption) {
    if (colour >= 0 && colour < kNumColours)
        setPlainText(lbUserName_[static_cast<std::size_t>(colour)], caption);
}

void MainWindow::setUserNameBackground(int colour, ColourRGB background) {
    if (colour >= 0 && colour < kNumColours)
        lbUserName_[static_cast<std::size_t>(colour)]->setStyleSheet(
            labelStyle(rgb(255, 255, 255), rgb(background.r, background.g, background.b), false));
}

Surface& MainWindow::capsBox(int colour) {
    return picCaps_[static_cast<std::size_t>(colour)]->surface();
}

void MainWindow::setCanvasPointerHidden(bool hidden) {
    // The canvas is given the transparent pointer again, or falls back to the parent's pointer.
    if (hidden)
        canvas_->setCursor(transparentCursor());
    else
        canvas_->unsetCursor();
}

void MainWindow::setConnectAreaVisible(bool visible) {
    lbcConnect_->setVisible(visible);
}

void MainWindow::setButtonsState(bool active) {
    // Index 1 of each sprite pair is the active picture, index 0 the inactive one.
    const std::size_t k = active ? 1 : 0;
    btnSpawn_->setPixmap(QPixmap::fromImage(sprites_.btnPlay[k]));
    btnShop_->setPixmap(QPixmap::fromImage(sprites_.btnStore[k]));
}

int MainWindow::measureTextWidth(const QString& text) const {
    // The width in pixels in the window's 8.25-point font is converted to twips to match the rest
    // of the geometry.
    return textMetrics_.horizontalAdvance(text) * kTwipsPerPixel;
}

} // namespace kv
