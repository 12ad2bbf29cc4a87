#pragma once

#include "core/Types.h"

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;

namespace kv {

class CanvasInput;
class Chat;
class MainWindow;

// The lines typed into the chat line, newest first. Positions 0 and 1 both hold the line stored
// last, older ones follow up to position 255; the recall cursor walks them.
class ChatHistory {
public:
    static constexpr int kSize = 256;

    // Every line moves one position back and the new line takes positions 0 and 1.
    void store(const QString& line);
    // One line further back (not beyond 255): its text and a blank.
    QString older();
    // One line newer: its text; below position 0 the cursor stays at 0 and the text is empty.
    QString newer();

    int cursor() const { return cursor_; }
    const QString& at(int pos) const { return lines_[static_cast<std::size_t>(pos)]; }

private:
    std::array<QString, kSize> lines_;
    int cursor_ = 0;
};

// The chat line's keys (Enter sends, Up and Down walk the history, every key also reaches the
// canvas's keys so F1 to F6 work from here), the chat-mode label that toggles public and private
// chat and shows the mode, and the player list's names that pick the private partner.
class ChatBox : public QObject {
    Q_OBJECT
public:
    ChatBox(MainWindow& window, Chat& chat, CanvasInput& canvasInput);

    // Connects the handlers to the window's chat line, chat label and player list.
    void attach();

    // A key pressed in the chat line (Qt key code); true when the chat line must not see it.
    bool chatKeyDown(int qtKey);
    // The label's caption and background (the chat's mode); its border follows the mouse.
    void showChatMode(const QString& caption, ColourRGB background);

    const ChatHistory& history() const { return history_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recall(int direction);
    void styleChatLabel();
    void setNamePressed(int row, bool pressed);

    MainWindow& window_;
    Chat& chat_;
    CanvasInput& canvasInput_;
    ChatHistory history_;
    ColourRGB chatLabelBackground_{255, 255, 255};
    bool chatLabelSunken_ = false;
};

} // namespace kv
