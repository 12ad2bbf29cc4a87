#pragma once

#include "core/ports/SettingsStore.h"

#include <QSettings>

namespace kv {

// The settings as an INI file; every write reaches the file at once.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& filePath);

    QString value(const QString& section, const QString& key,
                  const QString& defaultValue) const override;
    void setValue(const QString& section, const QString& key, const QString& value) override;

    QString filePath() const { return settings_.fileName(); }

    // $XDG_CONFIG_HOME/korvanth/korvanth.ini, by default ~/.config/korvanth/korvanth.ini.
    static QString defaultPath();

private:
    mutable QSettings settings_;
};

} // namespace kv
