#pragma once

#include <QString>

namespace kv {

// The shop window as the game core sees it: whether it is shown, closing it, and its labels.
// While no shop window is shown the label operations do nothing.
class ShopView {
public:
    virtual ~ShopView() = default;

    virtual bool isShopVisible() const = 0;
    // Closes and discards the window; the next one starts from its initial captions.
    virtual void closeShop() = 0;

    // The credits label shows `funds` (up to 15 significant digits), then the prices are
    // coloured from it.
    virtual void init(double funds) = 0;
    // The stock label of item 0..5 shows `quant`.
    virtual void have(int item, int quant) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setFundsText(const QString& text) = 0;
    virtual void setCapacityText(const QString& text) = 0;
    // Each price dimmed or white by the credits the window shows.
    virtual void colourPrices() = 0;
};

} // namespace kv
