/*
 * Creates the Qt application, sets its name and font substitutes, then runs the program with the
 * settings path, the program folder and the command line.
 */
#include "platform/AppFonts.h"
#include "platform/IniSettingsStore.h"
#include "platform/SystemServices.h"
#include "ui/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvanth"));
    kv::installFontSubstitutes();

    kv::Application app({kv::IniSettingsStore::defaultPath(), kv::programFolder()});
    app.run(kv::commandLineText(QApplication::arguments()));
    return 0;
}
