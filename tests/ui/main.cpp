// Widget tests run on the offscreen platform with one application object for all of them.
#include <gtest/gtest.h>

#include <QApplication>

#include "ScratchHome.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and side files go to a scratch place, never to the user's own.
    const auto home = UseScratchHome();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Selvik Software");
    QApplication::setApplicationName("MorvaneTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
