#pragma once

#include "core/Sprites.h"
#include "core/ports/GameView.h"
#include "ui/MenuSettings.h"
#include "ui/SurfaceWidget.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>

class QGroupBox;
class QFrame;

namespace kv {

class SettingsStore;
class TcpClientSocket;

// A label that reports clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The main window: the game canvas, the side panel (player list, credits, shop and spawn
// buttons, radar), the chat line, the status bar and the menus. Controls stand at their twip
// geometry (15 twips per pixel); the canvas follows the window's size.
class MainWindow : public QMainWindow, public GameView {
    Q_OBJECT
public:
    // Creates the window and loads the stored menu settings into its marks.
    MainWindow(SettingsStore& settings, const Sprites& sprites, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- GameView ---
    bool isMenuChecked(MenuMark item) const override { return menus_.isChecked(item); }
    bool isLockMouse() const override { return lockMouse_; }
    void setCreditsText(const QString& text) override;
    void setKillsText(int colour, const QString& text) override;
    void setLagText(const QString& text) override;
    void setUserName(int colour, const QString& caption) override;
    void setUserNameBackground(int colour, ColourRGB background) override;
    Surface& capsBox(int colour) override;
    void setCanvasPointerHidden(bool hidden) override;
    void setConnectAreaVisible(bool visible) override;
    void setButtonsState(bool active) override;
    int measureTextWidth(const QString& text) const override;

    void setLockMouse(bool locked) { lockMouse_ = locked; }
    MenuSettings& menus() { return menus_; }

    // Controls other parts of the program draw on, write or listen to.
    SurfaceWidget& canvas() { return *canvas_; }
    SurfaceWidget& radar() { return *radar_; }
    QLineEdit& chatLine() { return *txtChat_; }
    ClickLabel& chatModeLabel() { return *lblPrivChat_; }
    ClickLabel& userNameLabel(int colour) { return *lbUserName_[static_cast<std::size_t>(colour)]; }
    QLabel& netStatusLabel() { return *lblNetStatus_; }
    QLabel& lagLabel() { return *lblLag_; }
    QLabel& creditsLabel() { return *lblCredits_; }
    QLabel& killsLabel(int colour) { return *lblKills_[static_cast<std::size_t>(colour)]; }
    QWidget& connectArea() { return *lbcConnect_; }
    QTimer& netStatusTimer() { return tmrCheckNetStatus_; }
    QAction& connectAction() { return *mnuFileConnect_; }
    QAction& disconnectAction() { return *mnuFileDisconnect_; }
    QAction& menuAction(MenuMark item) { return *markActions_[static_cast<std::size_t>(item)]; }
    ClickLabel& spawnButton() { return *btnSpawn_; }
    ClickLabel& shopButton() { return *btnShop_; }

    // What the window's handlers call on the rest of the program.
    std::function<void()> onSpawn;
    std::function<void()> onShop;
    std::function<void()> onConnect;
    std::function<void()> onDisconnect;
    std::function<void()> onFonts;
    std::function<void(bool)> onMusicChanged;
    std::function<void()> onNetStatusTimer;
    // Ends the program at once (closing the window or File, Exit); the application sets it to
    // its own way of ending the process.
    std::function<void()> onExit;

    // Places the controls for a client area (below the menu bar) of this size in twips.
    void layoutForClientSize(int widthTwips, int heightTwips);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void syncMenuMarks();
    void exitProgram();

    MenuSettings menus_;
    const Sprites& sprites_;
    // The window's default font, measured each frame while a status message shows.
    const QFontMetrics textMetrics_;
    bool lockMouse_ = false;

    QWidget* central_ = nullptr;
    SurfaceWidget* canvas_ = nullptr;
    SurfaceWidget* radar_ = nullptr;
    QLabel* label3_ = nullptr;
    ClickLabel* btnShop_ = nullptr;
    ClickLabel* btnSpawn_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* lblCredits_ = nullptr;
    QGroupBox* frmUsers_ = nullptr;
    std::array<QLabel*, 6> imgUserColor_{};
    std::array<ClickLabel*, 6> lbUserName_{};
    std::array<QLabel*, 6> lblKills_{};
    std::array<SurfaceWidget*, 6> picCaps_{};
    QLineEdit* txtChat_ = nullptr;
    ClickLabel* lblPrivChat_ = nullptr;
    QFrame* frameStatus_ = nullptr;
    QLabel* lblNetStatus_ = nullptr;
    QLabel* lblLag_ = nullptr;
    ClickLabel* lbcConnect_ = nullptr;
    QTimer tmrCheckNetStatus_;

    QAction* mnuFileConnect_ = nullptr;
    QAction* mnuFileDisconnect_ = nullptr;
    std::array<QAction*, 8> markActions_{};
};

} // namespace kv
