#pragma once

#include <QString>

namespace kv {

// A blocking message box with one OK button, the program's title and plain text.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString& text) = 0;
};

} // namespace kv
