#include "platform/PlainText.h"

#include <QTextDocument>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Names and texts a hostile server or player may send; each must reach the screen as the very
// characters it is made of.
const QString kOutsideTexts[] = {
    QStringLiteral("<img src=\"missing-picture.png\">"),
    QStringLiteral("<b>Zed</b>"),
    QStringLiteral("<h1>Zed</h1>"),
    QStringLiteral("<a href=\"https://example.org\">here</a>"),
    QStringLiteral("Tom &amp; Jerry"),
    QStringLiteral("Zed [*]"),
    QStringLiteral("  two  blanks"),
    QStringLiteral("Zed"),
};

TEST(PlainText, LabelsShowOutsideTextAsItStands) {
    for (const QString& text : kOutsideTexts) {
        QWidget parent;
        QLabel* made = makePlainLabel(&parent);
        EXPECT_EQ(made->textFormat(), Qt::PlainText);
        // A label made elsewhere (Qt's default reads markup) is made plain by the writing.
        auto* other = new QLabel(&parent);
        for (QLabel* label : {made, other}) {
            setPlainText(label, text);
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << text.toStdString();
            EXPECT_EQ(label->text(), text);
            // Laid out as those characters: markup would take the width of its words alone.
            EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text))
                << text.toStdString();
            EXPECT_FALSE(label->grab().isNull());
        }
    }
}

TEST(PlainText, LabelSubclassesAreMadePlainToo) {
    struct Clicky : QLabel {
        using QLabel::QLabel;
    };
    QWidget parent;
    Clicky* label = makePlainLabel<Clicky>(&parent);
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(PlainText, TooltipsShowOutsideTextAsItStands) {
    for (const QString& text : kOutsideTexts) {
        QWidget widget;
        setPlainToolTip(&widget, text);
        // What the tooltip shows is the text the rich-text engine makes of it.
        QTextDocument shown;
        shown.setHtml(widget.toolTip());
        EXPECT_EQ(shown.toPlainText(), text) << text.toStdString();
        EXPECT_FALSE(widget.toolTip().contains(QStringLiteral("<img")));
    }
    QWidget widget;
    setPlainToolTip(&widget, QStringLiteral("Zed"));
    setPlainToolTip(&widget, QString());
    EXPECT_TRUE(widget.toolTip().isEmpty());
}

TEST(PlainText, CaptionsShowOutsideTextAsItStands) {
    for (const QString& text : kOutsideTexts) {
        QWidget window;
        setPlainWindowTitle(&window, text);
        window.winId(); // the window system's window and its title
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->title(), text) << text.toStdString();
    }
}

} // namespace
} // namespace kv::test
