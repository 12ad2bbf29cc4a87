#include "platform/PlainText.h"

#include <QTextDocument>
#include <QWidget>

namespace kv {

QLabel* makePlain(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setPlainText(QLabel* label, const QString& text) {
    makePlain(label)->setText(text);
}

QString plainToolTipText(const QString& text) {
    // A tooltip is read as rich text whenever it looks like markup; escaped into a paragraph
    // of its own it always is, and shows the characters as they stand.
    if (text.isEmpty())
        return QString();
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void setPlainToolTip(QWidget* widget, const QString& text) {
    widget->setToolTip(plainToolTipText(text));
}

void setPlainWindowTitle(QWidget* window, const QString& text) {
    // "[*]" marks where the modified mark goes; a doubled one stands for the characters.
    QString caption = text;
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(caption);
}

} // namespace kv
