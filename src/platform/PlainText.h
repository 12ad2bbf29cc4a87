#pragma once

#include <QLabel>
#include <QString>

class QWidget;

namespace kv {

// Text that comes from outside the program (a player's name, a chat line, anything the game
// server or a web reply sends) is shown exactly as it stands: never as markup, a link or a
// picture. Qt reads a label's or a tooltip's text as rich text when it looks like markup, so a
// name such as <img src="/dev/zero"> would make the label load that "picture" and hang the
// program. Every widget that shows such text is made or written through these helpers:
//
//   labels       makePlainLabel<T>(parent) to create one (any QLabel subclass), or
//                makePlain(label) for one made elsewhere; write it with setPlainText().
//   tooltips     setPlainToolTip(widget, text); for an item (a grid cell, a list row) that
//                takes its tooltip as a string, plainToolTipText(text).
//   captions     setPlainWindowTitle(window, text) for a window's caption.
//   message boxes  the platform's MessageBox (platform/MessageBox.h), plain already.
//
// Text boxes (QLineEdit), the display text of grid cells (QTableWidgetItem::setText) and text
// painted on a surface are always plain and need nothing.

// Makes `label` show every text as plain text from now on; returns it.
QLabel* makePlain(QLabel* label);

// A new label of type `Label` (QLabel or a subclass whose constructor takes the parent) that
// shows its text as plain text.
template <class Label = QLabel> Label* makePlainLabel(QWidget* parent) {
    auto* label = new Label(parent);
    makePlain(label);
    return label;
}

// Shows `text` on `label` exactly as it stands (the label is made plain first, so a label
// created elsewhere is safe too).
void setPlainText(QLabel* label, const QString& text);

// Gives `widget` a tooltip that shows `text` exactly as it stands; an empty text removes it.
void setPlainToolTip(QWidget* widget, const QString& text);

// Gives the window `window` the caption `text` exactly as it stands (Qt would otherwise read
// "[*]" in it as the place of the modified mark).
void setPlainWindowTitle(QWidget* window, const QString& text);

// The tooltip string that shows `text` exactly as it stands (markup characters escaped, lines
// kept); empty for an empty text.
QString plainToolTipText(const QString& text);

} // namespace kv
