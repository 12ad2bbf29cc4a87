#pragma once

#include "core/Types.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>

namespace kv {

class MessageBox;
class SecretBox;
class SettingsStore;

// One colour swatch of the dialog: filled with its colour, edged by a solid border 3 wide when
// chosen and a dotted border 1 wide otherwise.
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    ColourSwatch(ColourRGB colour, QWidget* parent);
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }
    int borderWidth() const { return marked_ ? 3 : 1; }
    Qt::PenStyle borderStyle() const { return marked_ ? Qt::SolidLine : Qt::DotLine; }
    ColourRGB colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColourRGB colour_;
    bool marked_ = false;
};

// A transparent area that reports mouse presses in its own pixel coordinates.
class PressArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void(QPoint)> onPress;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The dialog in which the player enters name, server, port, password and colour. It fills
// itself from the last login each time it is shown after being closed, saves the values when
// Connect is pressed, checks them and hands them on. The password is stored only in protected
// form.
class ConnectDialog : public QDialog {
    Q_OBJECT
public:
    struct Services {
        SettingsStore& settings;
        SecretBox& secrets;
        MessageBox& messageBox;
    };

    ConnectDialog(Services services, QWidget* parent = nullptr);

    // Called with the checked values; the port is the rounded port number.
    std::function<void(const QString& name, const QString& address, std::int16_t port,
                       const QString& password, std::int16_t colour)>
        connectToServer;
    // Delivers pending window and socket events once.
    std::function<void()> deliverEvents;
    // Opens the server finder and returns when it is closed.
    std::function<void()> openServerFinder;

    // The buttons' handlers (the server finder presses Connect itself).
    void cmdConnectClick();
    void cmdGetListClick();
    void cmdCancelClick();

    void loadLastLogin();
    void saveLastLogin();
    void selectUserColor(int index);
    // A mouse press on the row of swatches, in pixels of the catching area.
    void lblShapeSelectMouseDown(QPoint pixels);

    int userColor() const { return userColor_; }
    QLineEdit& txtPlayerName() { return *txtPlayerName_; }
    QLineEdit& txtServerAddress() { return *txtServerAddress_; }
    QLineEdit& txtServerPort() { return *txtServerPort_; }
    QLineEdit& txtServerPassword() { return *txtServerPassword_; }
    QPushButton& cmdConnect() { return *cmdConnect_; }
    QPushButton& cmdGetList() { return *cmdGetList_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    ColourSwatch& swatch(int i) { return *shpUserColor_[static_cast<std::size_t>(i)]; }
    PressArea& shapeSelect() { return *lblShapeSelect_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void formLoad();

    SettingsStore& settings_;
    SecretBox& secrets_;
    MessageBox& messageBox_;
    int userColor_ = 0;
    bool loaded_ = false;

    QLineEdit* txtPlayerName_ = nullptr;
    QLineEdit* txtServerAddress_ = nullptr;
    QLineEdit* txtServerPort_ = nullptr;
    QLineEdit* txtServerPassword_ = nullptr;
    std::array<ColourSwatch*, kNumColours> shpUserColor_{};
    PressArea* lblShapeSelect_ = nullptr;
    QPushButton* cmdConnect_ = nullptr;
    QPushButton* cmdGetList_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

} // namespace kv
