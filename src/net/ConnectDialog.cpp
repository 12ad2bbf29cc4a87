#include "net/ConnectDialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv {

ConnectDialog::ConnectDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Connect to server"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Connecting to a game server comes soon."), this));
}

} // namespace kv
