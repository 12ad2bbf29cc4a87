#include "platform/AppFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs with a QApplication on the offscreen platform and silent audio.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kv::installFontSubstitutes();
    return RUN_ALL_TESTS();
}
