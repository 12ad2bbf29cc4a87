/*
 * Builds the non-modal Configure Fonts dialog and its two custom controls. For each of the five
 * purposes, the constructor places a caption, a sample, a SizeSlider, a swatch and three
 * ColourBars at twip positions, and connects the slider and bars straight to MessageFonts, with
 * the row and channel captured in each lambda. showRow writes a purpose's values back into its row
 * with the slider's signals blocked, so the value shown is not stored again.
 */
#include "ui/FontsDialog.h"

#include "core/MessageFonts.h"
#include "platform/AppFonts.h"
#include "platform/PlainText.h"
#include "platform/TwipGeometry.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int kClientWidth = 6765;
constexpr int kClientHeight = 5715;
constexpr int kRowStep = 960;
constexpr int kMinSize = 9;
constexpr int kMaxSize = 16;

const char* const kCaptions[FontsDialog::kRows] = {
    "Public Chat",    "Private Chat (Send)", "Private Chat (Receive)",
    "Server Message", "Error Message",
};
constexpr ColourRGB kBarColours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// The top of row p's pattern: the last row stands 60 twips higher than the pattern gives.
int rowTop(int p) {
    // Rows are 960 twips apart: row 2 starts at 1920, while row 4 starts at 3840 - 60 = 3780.
    return kRowStep * p - (p == FontsDialog::kRows - 1 ? 60 : 0);
}

void setBackground(QWidget* w, ColourRGB c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, ColourRGB c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor(c.r, c.g, c.b));
    w->setPalette(pal);
}

QFont demoFont(int size) {
    return appFont(QStringLiteral("Comic Sans MS"), size, true);
}

// The sample text keeps its place and design size, and grows to show a larger font whole.
void fitDemo(QLabel* demo) {
    const QSize hint = demo->sizeHint();
    // Never smaller than the placed 2535 by 240 twips, so a small font keeps the layout and a
    // larger one is not clipped.
    demo->resize(std::max(px(2535), hint.width()), std::max(px(240), hint.height()));
}

} // namespace

// --- colour bar ---

void ColourBar::mousePressEvent(QMouseEvent* event) {
    drag(event);
}

void ColourBar::mouseMoveEvent(QMouseEvent* event) {
    drag(event);
}

void ColourBar::drag(QMouseEvent* event) {
    // Only the left button alone drags; a press with another button, or with no callback set, does
    // nothing.
    if (event->buttons() != Qt::LeftButton || !onDrag)
        return;
    // Both values are converted from pixels to twips so that colourFromDrag gets the same units
    // for position and width.
    onDrag(event->position().x() * kTwipsPerPixel, double(width()) * kTwipsPerPixel);
}

// --- size slider ---

SizeSlider::SizeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(kMinSize, kMaxSize);
    setSingleStep(1);
    setPageStep(1);
}

void SizeSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        // A press on the handle itself is left to QSlider so normal dragging works; anywhere else,
        // the handle jumps to the click first.
        if (!handle.contains(event->position().toPoint())) {
            // The usable travel is the groove minus one handle width, and the click is taken as
            // the handle's centre, so a click near either end of the groove gives 9 or 16.
            const int span = groove.width() - handle.width();
            const int pos =
                int(std::lround(event->position().x())) - groove.x() - handle.width() / 2;
            setValue(
                QStyle::sliderValueFromPosition(minimum(), maximum(), pos, span, opt.upsideDown));
        }
    }
    // The base handler still runs, so the press goes on to a drag from the new position.
    QSlider::mousePressEvent(event);
}

// --- dialog ---

FontsDialog::FontsDialog(MessageFonts& fonts, QWidget* parent) : QDialog(parent), fonts_(fonts) {
    setWindowTitle(QStringLiteral("Configure Fonts"));
    setFixedSize(px(kClientWidth), px(kClientHeight));
    setBackground(this, {0, 0, 0});
    setModal(false);

    for (int p = 0; p < kRows; ++p) {
        const int top = rowTop(p);
        QLabel* caption = makePlainLabel(this);
        setPlainText(caption, QString::fromLatin1(kCaptions[p]));
        setTextColour(caption, {255, 255, 255});
        place(caption, 180, 300 + top, 2535, 240);
        lblFontLabel_[idx(p)] = caption;

        QLabel* demo = makePlainLabel(this);
        setPlainText(demo, QStringLiteral("This is a sample of the font."));
        // Every sample starts at the smallest size until showRow gives it the stored one.
        demo->setFont(demoFont(kMinSize));
        place(demo, 180, 540 + top, 2535, 240);
        lblFontDemo_[idx(p)] = demo;

        SizeSlider* slider = new SizeSlider(this);
        place(slider, 180, 960 + top, 5475, 135);
        connect(slider, &QSlider::valueChanged, this,
                [this, p](int value) { fonts_.setFontSize(p, static_cast<std::int16_t>(value)); });
        sldSize_[idx(p)] = slider;

        QLabel* swatch = new QLabel(this);
        place(swatch, 4980, 480 + top, 615, 315);
        lblFontColor_[idx(p)] = swatch;

        for (int c = 0; c < 3; ++c) {
            ColourBar* bar = new ColourBar(this);
            setBackground(bar, kBarColours[c]);
            place(bar, 5700, 480 + 180 * c + top, 855, 180);
            // Row and channel are captured by value; channel 0 is red, 1 green and 2 blue,
            // matching kBarColours.
            bar->onDrag = [this, p, c](double x, double w) {
                fonts_.setFontColor(p, static_cast<std::uint8_t>(c), colourFromDrag(x, w));
            };
            bars_[idx(p)][static_cast<std::size_t>(c)] = bar;
        }
    }
    cmdClose_ = new QPushButton(QStringLiteral("Done"), this);
    place(cmdClose_, 2820, 5100, 975, 315);
    // Done only closes the dialog; changes were already stored as they were made.
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
}

std::uint8_t FontsDialog::colourFromDrag(double xTwips, double widthTwips) {
    // A zero or negative width would divide by zero or invert the scale; it yields 0.
    if (widthTwips <= 0)
        return 0;
    // Example: a bar 855 twips wide pressed at 427.5 gives floor(50) = 50; dragging to 2200 gives
    // 257.3, clamped to 255, and left of the bar the value clamps to 0.
    const double v = std::floor(xTwips * 100.0 / widthTwips);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

void FontsDialog::showRow(int purpose, ColourRGB colour, int size) {
    // Purposes outside 0 to kRows - 1 are ignored.
    if (purpose < 0 || purpose >= kRows)
        return;
    setBackground(lblFontColor_[idx(purpose)], colour);
    {
        // Showing a value is not a change of it: nothing is stored.
        const QSignalBlocker quiet(sldSize_[idx(purpose)]);
        sldSize_[idx(purpose)]->setValue(size);
    }
    QLabel* demo = lblFontDemo_[idx(purpose)];
    demo->setFont(demoFont(size));
    setTextColour(demo, colour);
    fitDemo(demo);
}

} // namespace kv
