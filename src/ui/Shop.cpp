/*
 * Creates the shop window on demand and forwards its Buy and Sell clicks to requestPurchase and
 * requestSale. Each ShopView call is passed to the window only while it exists; the QPointer turns
 * null once Qt deletes the closed window.
 */
#include "ui/Shop.h"

namespace kv {

Shop::Shop(const Sprites& sprites, QWidget& mainWindow)
    : sprites_(sprites), mainWindow_(mainWindow) {}

// Deletes a window still alive when the shop goes; data() is null if Qt already deleted it, and
// deleting null does nothing.
Shop::~Shop() {
    delete window_.data();
}

void Shop::showStore() {
    // A hidden window is one being discarded after it was closed: a new one takes its place.
    if (window_ && !window_->isVisible())
        window_.clear();
    if (!window_) {
        window_ = new ShopWindow(sprites_, &mainWindow_);
        // The callbacks are looked up when a button is pressed, so they may be assigned or changed
        // after the window is made.
        window_->onBuy = [this](int item) {
            if (requestPurchase)
                requestPurchase(item);
        };
        window_->onSell = [this](int item) {
            if (requestSale)
                requestSale(item);
        };
    }
    window_->setStatusText(roundOverText ? roundOverText() : QString());
    // Called only once the window exists, because ShopView writes made while window_ is null are
    // dropped.
    if (populatePowerupsForm)
        populatePowerupsForm();
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (startShoppingMusic)
        startShoppingMusic();
}

bool Shop::isShopVisible() const {
    return window_ && window_->isVisible();
}

void Shop::closeShop() {
    if (window_)
        window_->close();
}

void Shop::init(double funds) {
    if (window_)
        window_->init(funds);
}

void Shop::have(int item, int quant) {
    if (window_)
        window_->have(item, quant);
}

void Shop::setStatusText(const QString& text) {
    if (window_)
        window_->setStatusText(text);
}

void Shop::setFundsText(const QString& text) {
    if (window_)
        window_->setFundsText(text);
}

void Shop::setCapacityText(const QString& text) {
    if (window_)
        window_->setCapacityText(text);
}

void Shop::colourPrices() {
    if (window_)
        window_->colourPrices();
}

} // namespace kv
