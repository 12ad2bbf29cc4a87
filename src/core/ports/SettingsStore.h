#pragma once

#include <QString>

namespace kv {

// The per-user store of text settings by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString value(const QString& section, const QString& key,
                          const QString& defaultValue) const = 0;
    // Stores at once: the program can end abruptly at any moment.
    virtual void setValue(const QString& section, const QString& key, const QString& value) = 0;
};

// The words in which Booleans are stored.
inline QString boolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace kv
