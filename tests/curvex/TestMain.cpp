// Runs the chart library's tests on Qt's offscreen platform with every message recorded.
#include <gtest/gtest.h>

#include <QApplication>

#include "GraphPropSheet.h"
#include "ScratchHome.h"
#include "TestSupport.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto home = UseScratchHome();
    QApplication application(argc, argv);
    CurvexSetNotifier(&RecordingNotifier::instance());
    // The properties dialog closes as if cancelled unless a test drives it.
    CGraphPropSheet::setRunner([](CGraphPropSheet&) { return int(QDialog::Rejected); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
