#include "platform/AppFonts.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Core's test program runs with a QGuiApplication on the offscreen platform: no widgets.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    kv::installFontSubstitutes();
    return RUN_ALL_TESTS();
}
