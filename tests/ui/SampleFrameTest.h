#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

#include "ChartLibrary.h"
#include "FakeDialogs.h"
#include "MainFrameTest.h"
#include "app/AppSettings.h"
#include "engine/SpeciesDBEx.h"
#include "plots/CurvexLibrary.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

// One species in the Chemkin-II layout with two intervals meeting at tcommon. Only a1 (the
// constant Cp/R) and a5 (the T^4 term) are set: both intervals share a1, the upper one alone
// has a5, which makes its values grow fast beyond the species' own range.
inline std::string ChemkinBlock(const char* name, double tmin, double tmax, double tcommon,
                                double a1, double upperA5 = 0) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "%-18sTEST  C   1H   4          G%10.3f%10.3f%8.2f      1\n"
                  "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n"
                  "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n"
                  "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n",
                  name, tmin, tmax, tcommon, a1, 0.0, 0.0, 0.0, upperA5, -1000.0, 5.0, a1, 0.0, 0.0,
                  0.0, 0.0, -1000.0, 5.0);
    return text;
}

// The real main window on a database the test writes, with the chart library from the build
// tree: the fixture of the widget tests that need species of their own making.
class SampleFrameTest : public MainFrameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadChartLibrary(nullptr));
        MainFrameTest::SetUp();
    }

    // Writes @p text as a database and opens it; the rows are there on return.
    void Open(const std::string& text, int species) {
        MainFrameTest::Open(Write("sample.dat", text), species);
    }
    // The demonstration database of the repository (nine species).
    void OpenSamples() { MainFrameTest::Open(MORVANE_SAMPLES_DIR "/demo.dat", 9); }

    void Select(const QString& name, bool on = true) {
        List().selectionModel()->select(
            List().Model().index(RowNamed(name), 0),
            (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
};
