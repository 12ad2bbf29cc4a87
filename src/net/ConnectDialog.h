#pragma once

#include <QDialog>

namespace kv {

// The dialog in which the player enters name, server, port, password and colour.
class ConnectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectDialog(QWidget* parent = nullptr);
};

} // namespace kv
