#pragma once

#include "finder/HostList.h"
#include "finder/WebServer.h"
#include "platform/TcpClientSocket.h"
#include "platform/TextGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <vector>

namespace kv {

class ConnectDialog;

// The server finder: fetches the list of public game servers that run this version from the
// maker's web server, shows it in a grid, and joins a server on a double-click on its row by
// filling in the connect dialog and pressing its Connect button. A server that asks for a
// password, other than the one the dialog holds, is not joined at once: the dialog is left
// filled in, waiting for its password. Every showing is a fresh window with a fresh list.
class ServerFinder : public QDialog {
    Q_OBJECT
public:
    struct Services {
        WebServer web;
        ConnectDialog& connectDialog;
        // The main window, which the finder is placed over when it appears; may be none.
        QWidget* mainWindow = nullptr;
        // Delivers pending window and socket events once.
        std::function<void()> deliverEvents;
    };

    ServerFinder(Services services, QWidget* parent = nullptr);

    // The request for the list from the web server `web` with the boxes' values (false "0",
    // true "1").
    static QByteArray request(const WebServer& web, bool password, bool full, bool empty);

    // Starts a fetch over: the reply so far is dropped and the connection made anew.
    void refreshHostList();
    // A double-click on grid row `row` (0 is the header row): fills in the connect dialog's
    // address and port, then connects, or for another server that asks for a password shows
    // the dialog with an empty password box in focus; the finder closes either way.
    void gridDblClick(int row);

    const std::vector<GameHost>& hosts() const { return hosts_; }
    const HostListReply& reply() const { return reply_; }
    TcpClientSocket& websock() { return websock_; }
    QLabel& lblHeader() { return *lblHeader_; }
    QLabel& lblStatus() { return *lblStatus_; }
    QPushButton& cmdRefresh() { return *cmdRefresh_; }
    QCheckBox& chkPassword() { return *chkPassword_; }
    QCheckBox& chkEmpty() { return *chkEmpty_; }
    QCheckBox& chkFull() { return *chkFull_; }
    TextGrid& grid() { return *grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void placeOverMainWindow();
    void websockConnect();
    void websockDataArrival();
    void parseHostList();
    void showHostList();
    void setupGrid();
    void setStatus(const QString& text);

    WebServer web_;
    ConnectDialog& connectDialog_;
    QWidget* mainWindow_;
    std::function<void()> deliverEvents_;
    bool loaded_ = false;

    TcpClientSocket websock_;
    HostListReply reply_;
    std::vector<GameHost> hosts_;

    QLabel* lblHeader_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QCheckBox* chkPassword_ = nullptr;
    QCheckBox* chkEmpty_ = nullptr;
    QCheckBox* chkFull_ = nullptr;
    TextGrid* grid_ = nullptr;
    QLabel* lblStatus_ = nullptr;
};

} // namespace kv
