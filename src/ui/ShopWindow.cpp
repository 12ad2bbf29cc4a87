/*
 * Builds the fixed-size Powerups tool window at twip coordinates: a background picture, a heading
 * row, the Credits and Capacity boxes, six item rows, a winners line and a Done button. Each row
 * holds a picture, name, price, Buy button, description, stock count and Sell button. Item
 * pictures and Buy buttons report their row index through onBuy, and Sell buttons through onSell.
 * init() writes the funds and recolours the prices, colourPrices() dims each price the shown funds
 * cannot cover, and have() writes one row's stock. The window deletes itself on close and moves
 * back beside its parent whenever it is shown or activated.
 */
#include "ui/ShopWindow.h"

#include "core/NumberText.h"
#include "core/Sprites.h"
#include "platform/AppFonts.h"
#include "platform/PlainText.h"
#include "platform/TwipGeometry.h"
#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>

namespace kv {

namespace {

// Vertical distance in twips from one item row to the next; row i's top is 1500 + 1080 * i, so row
// 2 starts at 3660.
constexpr int kRowStep = 1080;

struct Item {
    const char* name;
    const char* price;
    const char* description;
};

// The shop's own captions: the prices exist nowhere else (the server decides what a purchase
// really costs).
constexpr std::array<Item, ShopWindow::kRows> kItems{{
    {"Shield", "20",
     "Protects you from charged tails, lasers, and EMP's for 15 seconds.  Warning: EMP's will "
     "disable the shield."},
    {"Turbo Boost", "10", "Vastly increases your speed.  Lasts for 5 seconds."},
    {"Charged Tail", "30",
     "Your tail will be electrically charged.  Any opponents who come in contact with it will "
     "perish.  Lasts for 5 seconds."},
    {"Extra Long Tail", "20",
     "Your tail will extend far longer than normal.  This will make it easier to entrap your "
     "opponents.  Lasts for 5 seconds."},
    {"Laser Beam", "20", "A one second beam that will attack anything in it's path."},
    {"EMP", "70",
     "An electromagnetic pulse that will attack all near you.  Warning: You will be affected as "
     "well, you must be shielded when you use this!"},
}};

// Formats a colour as a style-sheet value: {255,0,0} becomes "rgb(255,0,0)".
QString rgb(ColourRGB c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

// A label of the shop: plain text always (the status line shows texts from the server).
QLabel* newLabel(QWidget* parent, const QString& text, Qt::Alignment align, const QString& style) {
    QLabel* l = makePlainLabel(parent);
    l->setText(text);
    l->setAlignment(align);
    l->setStyleSheet(style);
    return l;
}

// Black text on the given background with a one-pixel black border, the look of every boxed label
// here.
QString boxStyle(const QString& background) {
    return QStringLiteral("QLabel { color: black; background: %1; border: 1px solid black; }")
        .arg(background);
}

// Used for the funds and capacity figures, which sit inside the white Credits and Capacity boxes
// and let those boxes show through.
const QString kTransparent = QStringLiteral("QLabel { color: black; background: transparent; }");

} // namespace

void ClickPicture::mouseReleaseEvent(QMouseEvent* event) {
    // Fires onClick only for a left-button release inside the picture, so pressing and then
    // dragging off the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
    QLabel::mouseReleaseEvent(event);
}

ShopWindow::ShopWindow(const Sprites& sprites, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    // Closing, by Done or by the close box, deletes the widget, and that deletion is what clears
    // Shop's pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Powerups"));
    setFixedSize(px(kClientWidth), px(kClientHeight));
    setFont(appFont(QStringLiteral("Kristen ITC"), 9, true));

    // Created first so that every later child is stacked above it and the picture stays behind the
    // controls.
    auto* background = new QLabel(this);
    if (!sprites.shopBackground.isNull())
        background->setPixmap(QPixmap::fromImage(sprites.shopBackground));
    background->setGeometry(rect());

    const QString headingStyle = boxStyle(QStringLiteral("rgb(192,255,192)"));
    const std::array<const char*, 4> headingTexts{"Item", "Cost", "Description", "Current"};
    const std::array<int, 4> headingLefts{360, 2220, 3420, 9500};
    const std::array<int, 4> headingWidths{1815, 1155, 6000, 1155};
    for (std::size_t c = 0; c < headings_.size(); ++c) {
        headings_[c] =
            newLabel(this, QString::fromLatin1(headingTexts[c]), Qt::AlignCenter, headingStyle);
        place(headings_[c], headingLefts[c], 1080, headingWidths[c], 315);
    }

    const QString white = boxStyle(QStringLiteral("white"));
    const QFont bigger = appFont(QStringLiteral("Kristen ITC"), 9.75, true);
    lblCredits_ = newLabel(this, QStringLiteral("Credits"), Qt::AlignHCenter | Qt::AlignTop, white);
    place(lblCredits_, 6900, 360, 1815, 615);
    // The figure lies inside the Credits box, below its caption: the box spans 360 to 975 twips
    // down and the figure 660 to 915.
    lblFunds_ = newLabel(this, QStringLiteral("0"), Qt::AlignCenter, kTransparent);
    lblFunds_->setFont(bigger);
    place(lblFunds_, 6960, 660, 1695, 255);
    label6_ = newLabel(this, QStringLiteral("Capacity"), Qt::AlignHCenter | Qt::AlignTop, white);
    place(label6_, 8940, 360, 1815, 615);
    lblCapacity_ = newLabel(this, QStringLiteral("0 / 25"), Qt::AlignCenter, kTransparent);
    lblCapacity_->setFont(bigger);
    place(lblCapacity_, 9000, 660, 1695, 255);

    for (int i = 0; i < kRows; ++i) {
        const auto k = idx(i);
        const int top = 1500 + kRowStep * i;
        picPowerup_[k] = new ClickPicture(this);
        if (!sprites.item[k].isNull())
            picPowerup_[k]->setPixmap(QPixmap::fromImage(sprites.item[k]));
        picPowerup_[k]->setToolTip(QStringLiteral("Click to purchase this item"));
        // The picture and the Buy button of a row report the same index i.
        picPowerup_[k]->onClick = [this, i] {
            if (onBuy)
                onBuy(i);
        };
        place(picPowerup_[k], 360, top, 855, 855);

        lblItemName_[k] =
            newLabel(this, QString::fromLatin1(kItems[k].name), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("QLabel { color: rgb(255,255,0); background: transparent; }"));
        lblItemName_[k]->setWordWrap(true);
        place(lblItemName_[k], 1260, top, 855, 735);

        lblItemCost_[k] =
            newLabel(this, QString::fromLatin1(kItems[k].price), Qt::AlignCenter, white);
        // The price sits 120 twips below the row top and Buy 480 below it: row 1 has its top at
        // 2580, its price at 2700 and Buy at 3060.
        place(lblItemCost_[k], 2220, 1620 + kRowStep * i, 1155, 315);
        // Starts as affordable; colourPrices() sets the real colour once the funds are known.
        priceColours_[k] = kAffordablePrice;

        cmdBuy_[k] = new QPushButton(QStringLiteral("Buy"), this);
        connect(cmdBuy_[k], &QPushButton::clicked, this, [this, i] {
            if (onBuy)
                onBuy(i);
        });
        place(cmdBuy_[k], 2220, 1980 + kRowStep * i, 1155, 315);

        lblItemDescription_[k] = newLabel(this, QString::fromLatin1(kItems[k].description),
                                          Qt::AlignLeft | Qt::AlignTop, white);
        lblItemDescription_[k]->setWordWrap(true);
        // The third row's description starts 60 twips further right than the others.
        place(lblItemDescription_[k], i == 2 ? 3480 : 3420, top, 6000, 855);

        lblCurrentStock_[k] = newLabel(this, QStringLiteral("0"), Qt::AlignCenter, white);
        // The first row's stock label and Sell button sit 60 twips higher than the row step alone
        // would place them.
        place(lblCurrentStock_[k], 9500, i == 0 ? 1560 : 1620 + kRowStep * i, 1155, 315);

        cmdSell_[k] = new QPushButton(QStringLiteral("Sell"), this);
        connect(cmdSell_[k], &QPushButton::clicked, this, [this, i] {
            if (onSell)
                onSell(i);
        });
        place(cmdSell_[k], 9500, i == 0 ? 1920 : 1980 + kRowStep * i, 1155, 315);
    }

    lblWinners_ = newLabel(this, QString(), Qt::AlignLeft | Qt::AlignVCenter,
                           boxStyle(QStringLiteral("rgb(255,255,192)")));
    lblWinners_->setWordWrap(true);
    place(lblWinners_, 480, 7980, 8955, 615);

    cmdDone_ = new QPushButton(QStringLiteral("Done"), this);
    connect(cmdDone_, &QPushButton::clicked, this, &QWidget::close);
    place(cmdDone_, 9540, 8160, 1455, 375);
}

void ShopWindow::init(double funds) {
    // Shows up to 15 significant digits with no trailing zeros, so 12.5 shows as "12.5" and 100 as
    // "100".
    lblFunds_->setText(QString::number(funds, 'g', 15));
    colourPrices();
}

void ShopWindow::colourPrices() {
    // The credits as the window shows them, so the colours always match that figure.
    const double funds = leadingNumber(lblFunds_->text());
    for (int i = 0; i < kRows; ++i) {
        const double price = leadingNumber(lblItemCost_[idx(i)]->text());
        // A price equal to the funds counts as affordable: with 20 credits the 20-credit Shield
        // stays bright and the 30-credit Charged Tail is dimmed.
        setPriceBackground(i, funds < price ? kDimmedPrice : kAffordablePrice);
    }
}

void ShopWindow::setPriceBackground(int i, ColourRGB colour) {
    priceColours_[idx(i)] = colour;
    lblItemCost_[idx(i)]->setStyleSheet(boxStyle(rgb(colour)));
}

void ShopWindow::have(int item, int quant) {
    setStockText(item, QString::number(quant));
}

void ShopWindow::setStockText(int item, const QString& text) {
    // Item indices outside 0 to kRows - 1 are ignored.
    if (item >= 0 && item < kRows)
        lblCurrentStock_[idx(item)]->setText(text);
}

void ShopWindow::positionForm() {
    // 120 twips right of and below the main window's outer top left corner, where the screen
    // shows it now.
    if (QWidget* mainWindow = parentWidget())
        placeRelativeTo(*this, *mainWindow, 120, 120, AnchorCorner::OuterFrame);
}

void ShopWindow::showEvent(QShowEvent* event) {
    // Placed on every show, so each new window opens at the same spot beside the main window.
    positionForm();
    QWidget::showEvent(event);
}

void ShopWindow::changeEvent(QEvent* event) {
    // Also re-placed whenever the window becomes active, which puts it back beside the main window
    // if either has moved.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        positionForm();
    QWidget::changeEvent(event);
}

} // namespace kv
