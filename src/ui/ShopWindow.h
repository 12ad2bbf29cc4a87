#pragma once

#include "core/Types.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>

namespace kv {

struct Sprites;

// A picture that reports a click with the left button.
class ClickPicture : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The "Powerups" tool window: six rows of items with picture, name, price, description, stock and
// Buy and Sell buttons, the credits, the capacity line and a status line. Controls stand at their
// twip geometry (15 twips per pixel). The window is discarded when it is closed (Done or the
// close box): the next one starts again from the initial captions.
class ShopWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kClientWidth = 11370;
    static constexpr int kClientHeight = 9060;
    // A price the credits do not reach, and one they do.
    static constexpr ColourRGB kDimmedPrice{128, 95, 95};
    static constexpr ColourRGB kAffordablePrice{255, 255, 255};

    // The window stands beside `mainWindow` (placed whenever it is shown or activated).
    explicit ShopWindow(const Sprites& sprites, QWidget* mainWindow = nullptr);

    // The credits label shows `funds` (up to 15 significant digits), then the prices are coloured.
    void init(double funds);
    // Each price on white when the credits label's number reaches it, else dimmed.
    void colourPrices();
    // The stock label of row `item` (0..5) shows `quant`; other rows are ignored.
    void have(int item, int quant);

    void setStatusText(const QString& text) { lblWinners_->setText(text); }
    void setFundsText(const QString& text) { lblFunds_->setText(text); }
    void setCapacityText(const QString& text) { lblCapacity_->setText(text); }
    void setStockText(int item, const QString& text);

    // Buy (the Buy button or the item's picture) and Sell of a row.
    std::function<void(int)> onBuy;
    std::function<void(int)> onSell;

    // Controls, for the window's users and tests.
    QLabel& statusLabel() { return *lblWinners_; }
    QLabel& fundsLabel() { return *lblFunds_; }
    QLabel& capacityLabel() { return *lblCapacity_; }
    QLabel& itemName(int i) { return *lblItemName_[idx(i)]; }
    QLabel& itemCost(int i) { return *lblItemCost_[idx(i)]; }
    QLabel& itemDescription(int i) { return *lblItemDescription_[idx(i)]; }
    QLabel& currentStock(int i) { return *lblCurrentStock_[idx(i)]; }
    ClickPicture& picture(int i) { return *picPowerup_[idx(i)]; }
    QPushButton& buyButton(int i) { return *cmdBuy_[idx(i)]; }
    QPushButton& sellButton(int i) { return *cmdSell_[idx(i)]; }
    QPushButton& doneButton() { return *cmdDone_; }
    QLabel& creditsBox() { return *lblCredits_; }
    QLabel& capacityBox() { return *label6_; }
    QLabel& heading(int column) { return *headings_[static_cast<std::size_t>(column)]; }
    // The background colour a price label shows now.
    ColourRGB priceBackground(int i) const { return priceColours_[idx(i)]; }

    // Places the window 120 twips right of and below the main window's outer corner.
    void positionForm();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
    void setPriceBackground(int i, ColourRGB colour);

    std::array<QLabel*, 4> headings_{};
    QLabel* lblCredits_ = nullptr;
    QLabel* lblFunds_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* lblCapacity_ = nullptr;
    std::array<ClickPicture*, kRows> picPowerup_{};
    std::array<QLabel*, kRows> lblItemName_{};
    std::array<QLabel*, kRows> lblItemCost_{};
    std::array<QPushButton*, kRows> cmdBuy_{};
    std::array<QLabel*, kRows> lblItemDescription_{};
    std::array<QLabel*, kRows> lblCurrentStock_{};
    std::array<QPushButton*, kRows> cmdSell_{};
    std::array<ColourRGB, kRows> priceColours_{};
    QLabel* lblWinners_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
};

} // namespace kv
