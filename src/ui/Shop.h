#pragma once

#include "core/ports/ShopView.h"
#include "ui/ShopWindow.h"

#include <QPointer>

#include <functional>

namespace kv {

struct Sprites;

// The one shop window of the program: created when the shop opens, discarded when it is closed
// (Done, the close box, the local player's respawn). The core's shop side writes its labels
// through ShopView; a label written while no window is shown goes nowhere.
class Shop : public ShopView {
public:
    Shop(const Sprites& sprites, QWidget& mainWindow);
    ~Shop() override;

    // Opens the shop: creates the window when there is none, shows the last round-over text,
    // lets the local player fill in the credits and counts, shows the window in front and starts
    // the shopping music.
    void showStore();

    // --- ShopView ---
    bool isShopVisible() const override;
    void closeShop() override;
    void init(double funds) override;
    void have(int item, int quant) override;
    void setStatusText(const QString& text) override;
    void setFundsText(const QString& text) override;
    void setCapacityText(const QString& text) override;
    void colourPrices() override;

    // The window while it exists.
    ShopWindow* window() const { return window_.data(); }

    // What opening the shop and its buttons call on the rest of the program.
    std::function<QString()> roundOverText;
    std::function<void()> populatePowerupsForm;
    std::function<void()> startShoppingMusic;
    std::function<void(int)> requestPurchase;
    std::function<void(int)> requestSale;

private:
    const Sprites& sprites_;
    QWidget& mainWindow_;
    QPointer<ShopWindow> window_;
};

} // namespace kv
