/*
 * Keeps the settings as section/key entries of an INI file through QSettings, writing each change
 * to disk before setValue returns.
 */
#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QStandardPaths>

namespace kv {

namespace {
// QSettings reads a slash as a group separator, so section "Sound" and key "Volume" land as key
// Volume under [Sound].
QString keyFor(const QString& section, const QString& key) {
    return section + '/' + key;
}
} // namespace

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : settings_(filePath, QSettings::IniFormat) {}

QString IniSettingsStore::value(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const QVariant v = settings_.value(keyFor(section, key));
    // A key the file lacks gives an invalid variant, hence the default.
    if (!v.isValid())
        return defaultValue;
    // A value with a comma reads back as a list; the store holds plain texts.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void IniSettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    settings_.setValue(keyFor(section, key), value);
    settings_.sync();
}

QString IniSettingsStore::defaultPath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("korvanth/korvanth.ini"));
}

} // namespace kv
