#pragma once

#include "core/Types.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <array>
#include <functional>

namespace kv {

class MessageFonts;

// A colour bar of the fonts dialog: pressing the left button on it, and moving with only the
// left button held (also outside the bar, which keeps the mouse while the button is down),
// reports the pointer's position from the bar's left edge and the bar's width, in twips.
class ColourBar : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void(double xTwips, double widthTwips)> onDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void drag(QMouseEvent* event);
};

// The size slider: a click on its groove moves the handle there at once; dragging follows.
class SizeSlider : public QSlider {
    Q_OBJECT
public:
    explicit SizeSlider(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The fonts dialog "Configure Fonts": one row per message purpose (0 to 4) with its caption, a
// sample text in the purpose's colour and size, a size slider (9 to 16), a colour swatch and
// red, green and blue bars. Every change goes straight to the message fonts, which store it at
// once and show it back through showRow. Controls stand at their twip geometry.
class FontsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 5;

    FontsDialog(MessageFonts& fonts, QWidget* parent = nullptr);

    // Shows one purpose's colour and size in its row.
    void showRow(int purpose, ColourRGB colour, int size);

    // The colour a drag sets: the position as a percentage of the bar's width (so dragging
    // past the bar's right edge goes on up), from 0 to 255.
    static std::uint8_t colourFromDrag(double xTwips, double widthTwips);

    QLabel& caption(int p) { return *lblFontLabel_[idx(p)]; }
    QLabel& demo(int p) { return *lblFontDemo_[idx(p)]; }
    SizeSlider& slider(int p) { return *sldSize_[idx(p)]; }
    QLabel& swatch(int p) { return *lblFontColor_[idx(p)]; }
    // Channel 0 red, 1 green, 2 blue.
    ColourBar& bar(int p, int channel) { return *bars_[idx(p)][static_cast<std::size_t>(channel)]; }
    QPushButton& doneButton() { return *cmdClose_; }

private:
    static std::size_t idx(int p) { return static_cast<std::size_t>(p); }

    MessageFonts& fonts_;
    std::array<QLabel*, kRows> lblFontLabel_{};
    std::array<QLabel*, kRows> lblFontDemo_{};
    std::array<SizeSlider*, kRows> sldSize_{};
    std::array<QLabel*, kRows> lblFontColor_{};
    std::array<std::array<ColourBar*, 3>, kRows> bars_{};
    QPushButton* cmdClose_ = nullptr;
};

} // namespace kv
