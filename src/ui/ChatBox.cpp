/*
 * Keeps the chat line's recall history and routes the chat line, the chat-mode label and the
 * player-list names through one Qt event filter. Keys in the chat line go to chatKeyDown, which
 * walks or fills the history, forwards every key to CanvasInput so F1 to F6 still fire, and on
 * Enter sends the text through Chat and empties the line. Presses on the mode label toggle public
 * and private chat, presses on a name pick the private partner, and Chat calls showChatMode back
 * to restyle the label.
 */
#include "ui/ChatBox.h"

#include "net/Chat.h"
#include "platform/PlainText.h"
#include "ui/CanvasInput.h"
#include "ui/MainWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace kv {

// --- history ---

void ChatHistory::store(const QString& line) {
    // Shifts positions 0 to 254 back by one and drops the line at 255; storing A and then B leaves
    // B at 0 and 1 and A at 2.
    std::move_backward(lines_.begin(), lines_.end() - 1, lines_.end());
    lines_[0] = line;
    lines_[1] = line;
}

QString ChatHistory::older() {
    // From cursor 0 the first Up lands on position 1, which holds the newest line, so that line
    // comes back with a trailing blank.
    cursor_ = std::min(cursor_ + 1, kSize - 1);
    return at(cursor_) + QLatin1Char(' ');
}

QString ChatHistory::newer() {
    // Going down from position 1 returns position 0, the same newest line without the blank; one
    // step more empties the chat line.
    if (cursor_ - 1 < 0) {
        cursor_ = 0;
        return {};
    }
    --cursor_;
    return at(cursor_);
}

// --- chat box ---

namespace {

// The pressed look of a player list name: its colours stay, a sunken edge is added.
const QString kPressedName = QStringLiteral(" QLabel { border: 1px inset gray; }");

} // namespace

ChatBox::ChatBox(MainWindow& window, Chat& chat, CanvasInput& canvasInput)
    : window_(window), chat_(chat), canvasInput_(canvasInput) {}

void ChatBox::attach() {
    window_.chatLine().installEventFilter(this);
    window_.chatModeLabel().installEventFilter(this);
    for (int i = 0; i < kNumColours; ++i)
        window_.userNameLabel(i).installEventFilter(this);
    // Chat reports mode changes through this callback, so the label follows the mode however it
    // was changed.
    chat_.showChatMode = [this](const QString& caption, ColourRGB background) {
        showChatMode(caption, background);
    };
}

bool ChatBox::chatKeyDown(int qtKey) {
    bool consumed = false;
    switch (qtKey) {
    case Qt::Key_Up:
        recall(-1);
        consumed = true;
        break;
    case Qt::Key_Down:
        recall(1);
        consumed = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's Enter
        recall(0);
        consumed = true;
        break;
    default:
        break;
    }
    // Every key, consumed or not, also reaches the canvas keys so the function keys fire powerups
    // while typing.
    canvasInput_.canvasKeyDown(qtKey);
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        // The history has the line; now it is sent and the chat line emptied.
        QLineEdit& line = window_.chatLine();
        chat_.sendChat(line.text());
        line.clear();
    }
    // Up, Down and Enter are kept from the line edit so it does not act on them itself.
    return consumed;
}

void ChatBox::recall(int direction) {
    QLineEdit& line = window_.chatLine();
    if (direction == 0) {
        history_.store(line.text());
        return;
    }
    line.setText(direction < 0 ? history_.older() : history_.newer());
    line.setCursorPosition(static_cast<int>(line.text().size()));
}

void ChatBox::showChatMode(const QString& caption, ColourRGB background) {
    setPlainText(&window_.chatModeLabel(), caption);
    chatLabelBackground_ = background;
    styleChatLabel();
}

void ChatBox::styleChatLabel() {
    const ColourRGB b = chatLabelBackground_;
    window_.chatModeLabel().setStyleSheet(
        QStringLiteral("QLabel { background: rgb(%1,%2,%3); border: %4; }")
            .arg(b.r)
            .arg(b.g)
            .arg(b.b)
            .arg(chatLabelSunken_ ? QStringLiteral("2px inset gray")
                                  : QStringLiteral("1px solid gray")));
}

void ChatBox::setNamePressed(int row, bool pressed) {
    QLabel& label = window_.userNameLabel(row);
    QString style = label.styleSheet();
    // The pressed look is a suffix on the label's own style sheet, so it is added only once and
    // removed by chopping exactly its length, leaving the colours set elsewhere untouched.
    const bool isPressed = style.endsWith(kPressedName);
    if (pressed && !isPressed)
        label.setStyleSheet(style + kPressedName);
    else if (!pressed && isPressed)
        label.setStyleSheet(style.chopped(kPressedName.size()));
}

bool ChatBox::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &window_.chatLine()) {
        if (type == QEvent::KeyPress)
            return chatKeyDown(static_cast<QKeyEvent*>(event)->key());
        // Other events in the chat line, such as focus or paint, go on to the line edit.
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const bool press = type == QEvent::MouseButtonPress;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (watched == &window_.chatModeLabel()) {
        if (press) {
            // Only the left button shows the sunken border.
            if (button == Qt::LeftButton) {
                chatLabelSunken_ = true;
                styleChatLabel();
            }
        } else {
            // Releasing any button raises the label again and flips the mode between 0 and 1
            // through Chat.
            chatLabelSunken_ = false;
            styleChatLabel();
            chat_.setPrivateChat(chat_.isPrivateChat() ? 0 : 1);
        }
        // Returning true keeps the label itself from handling the press or release.
        return true;
    }
    for (int i = 0; i < kNumColours; ++i) {
        if (watched != &window_.userNameLabel(i))
            continue;
        setNamePressed(i, press);
        // Only the release picks the partner, by the name label's current text.
        if (!press)
            chat_.setPrivateChatTarget(window_.userNameLabel(i).text());
        return true;
    }
    return false;
}

} // namespace kv
