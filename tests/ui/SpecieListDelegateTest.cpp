// How the species list draws names: the counts of a formula lowered, every other digit on the base
// line, read back from what the list's delegate paints.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

#include "SampleFrameTest.h"
#include "TextRecorder.h"
#include "app/SubscriptCases.h"

namespace {

class SpecieListDrawing : public SampleFrameTest {
protected:
    // The name in row @p row as painted, lowered characters written as "_{...}".
    std::string Painted(int row) {
        const QModelIndex index = List().Model().index(row, 0);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 400, List().verticalHeader()->defaultSectionSize());
        option.font = List().font();
        option.fontMetrics = QFontMetrics(option.font);
        option.palette = List().palette();
        option.state = QStyle::State_Enabled;
        TextRecorder recorder(option.rect.size());
        {
            QPainter painter(&recorder);
            List().itemDelegateForIndex(index)->paint(&painter, option, index);
        }
        std::vector<TextRecorder::Text> texts = recorder.Texts();
        std::sort(texts.begin(), texts.end(),
                  [](const auto& a, const auto& b) { return a.at.x() < b.at.x(); });
        double baseline = HUGE_VAL;
        for (const auto& text : texts) baseline = std::min(baseline, text.at.y());
        std::string name;
        std::vector<bool> lowered;
        for (const auto& text : texts) {
            name += text.text.toStdString();
            lowered.resize(name.size(), text.at.y() > baseline);
        }
        return subscript_cases::Drawn(name, lowered);
    }
};

}  // namespace

TEST_F(SpecieListDrawing, LowersTheCountsOfAFormulaOnly) {
    // Cantera YAML takes any name; the text layouts want a letter first.
    std::string text = "species:\n";
    for (const subscript_cases::Case& c : subscript_cases::kCases)
        text += std::string("- {name: '") + c.name +
                "', composition: {C: 1}, thermo: {model: NASA7, temperature-ranges: [300, 5000], "
                "data: [[4, 0, 0, 0, 0, -1000, 5]]}}\n";
    Open(text, static_cast<int>(std::size(subscript_cases::kCases)));
    for (const subscript_cases::Case& c : subscript_cases::kCases) {
        const int row = RowNamed(c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(Painted(row), c.drawn);
    }
}
