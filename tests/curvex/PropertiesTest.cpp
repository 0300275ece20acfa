/*
 * Checks that a chart's settings survive the trip through the properties format:
 * PropertiesWriter::write turns a Graph into bytes, and PropertiesReader::apply puts such bytes
 * into another Graph. Fields and defaultContent() spell out the expected bytes independently of
 * the writer. Several tests cut or alter that content and read the outcome through failureOf().
 * The last tests take the same path through SaveProperties and LoadProperties of the chart
 * interface, with real files, result codes and shown messages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "Graph.h"
#include "GraphException.h"
#include "PropertiesFile.h"
#include "PropertiesReader.h"
#include "PropertiesWriter.h"
#include "Selection.h"
#include "TestSupport.h"

namespace {

// Builds properties content field by field, the way the format lays it out.
class Fields {
public:
    Fields& token(const std::string& text) {
        m_bytes += '[' + text + ']';
        return *this;
    }
    // Appends the four bytes from the lowest up by shifting, so the result does not depend on the
    // machine's byte order. 28, for example, becomes 1C 00 00 00.
    Fields& i32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) m_bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    Fields& f64(double value) {
        // Shifting needs an integer, so the bits of the double are copied into one first. 1.0 is
        // 0x3FF0000000000000 and is written as six zero bytes, then F0 3F.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        for (int i = 0; i < 8; ++i) m_bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The order of the calls is the layout itself: the integers and doubles carry no names or offsets,
// so a field added or dropped here shifts all that follow it.
std::string defaultContent() {
    return Fields()
        .token("graph header")
        .i32(1)
        .token("title")
        .i32(0)
        .token("Tahoma")
        .i32(28)  // title
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0)  // axis titles
        .token("Tahoma")
        .i32(24)
        .token("Tahoma")
        .i32(24)
        .i32(1)
        .i32(1)
        .token("%5.1f")
        .i32(0)  // X digits
        .i32(1)
        .i32(1)
        .token("%5.1f")
        .i32(0)  // Y digits
        .token("MS Sans Serif")
        .i32(16)
        .token("MS Sans Serif")
        .i32(16)
        .i32(0)
        .i32(2)
        .token("Arial")
        .i32(16)
        .i32(30)  // legend
        .i32(1)
        .i32(1)
        .i32(1)
        .i32(1)  // grid flags
        .i32(1)
        .token("")
        .i32(1)
        .token("")  // grid lines
        .i32(1)
        .i32(1)
        .i32(4)
        .i32(1)
        .i32(1)
        .i32(1)
        .i32(4)
        .i32(1)  // ticks
        .i32(8)
        .i32(5)  // tick lengths
        .i32(1)
        .i32(1)
        .f64(0)
        .f64(1)
        .i32(2)
        .i32(1)
        .f64(0)
        .f64(1)  // ranges
        .i32(0xFFFFFF)
        .i32(1)
        .i32(0)
        .i32(0)  // frame, selection
        .bytes();
}

// Turns the outcome of a load into a string: the exception's text, or "loaded" when apply()
// returns. The graph is changed in place, so a test can look afterwards at what a failed load left
// in it.
std::string failureOf(Graph& graph, const std::string& content) {
    try {
        PropertiesReader::apply(graph, content);
    } catch (const GraphException& e) {
        return e.what();
    }
    return "loaded";
}

const char* const kBadFormat = "Graph: unexpected format!";

TEST(PropertiesTest, DefaultChartWritesTheGoldenBytes) {
    Graph graph;
    const std::string content = PropertiesWriter::write(graph);
    EXPECT_EQ(content, defaultContent());
    // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
    // The 41 bytes are 14 for the header, 4, 7 for the title, 4, 8 for the font face and 4.
    EXPECT_EQ(content.substr(0, 41),
              std::string("[graph header]\x01\0\0\0[title]\0\0\0\0[Tahoma]\x1c\0\0\0", 41));
    // With their brackets the tokens take 100 bytes, the ints 45 * 4 = 180 and the doubles 4 * 8 =
    // 32.
    EXPECT_EQ(content.size(), 312u);  // 12 tokens, 45 ints, 4 doubles
}

TEST(PropertiesTest, SettingsReadBackIntoAnotherChart) {
    Graph source;
    source.title().text = "Entropy";
    source.title().visible = 0;
    source.title().color = 0x123456;
    source.title().font.setFace("DejaVu Serif");
    source.title().font.setHeight(-20);
    source.xLabel().visible = 1;
    source.yLabel().color = 0xFF;
    source.xAxis().format = "%.2e";
    source.yAxis().minorLabels = 0;
    source.legend().visible = 1;
    source.legend().position = 3;
    source.legend().sampleLength = 12;
    source.xAxis().grid.setType(LT_CUSTOM);
    source.xAxis().grid.setPattern("4 2");
    source.yAxis().grid.setType(LT_DASHDOT);
    source.yAxis().majorCount = 7;
    source.yAxis().minorCount = 3;
    // The content has one pair of tick lengths for both axes, so both get the same value here;
    // different ones could not both come back.
    source.xAxis().majorLength = source.yAxis().majorLength = 11;
    source.yAxis().logarithmic = true;
    source.yAxis().autoscale = 0;
    source.yAxis().minimum = 0.5;
    source.yAxis().maximum = 2000;
    source.background() = 0xEEEEEE;
    source.borderVisible() = 0;
    source.border().setColor(0x00FF00);
    source.selection().state().mode = SM_HORIZONTAL;
    const std::string content = PropertiesWriter::write(source);

    Graph target;
    PropertiesReader::apply(target, content);
    // Writing the target again compares all that the writer stores in one step. The checks after
    // it look at the graph itself, which would catch a value that is written but not put to use.
    EXPECT_EQ(PropertiesWriter::write(target), content);
    EXPECT_EQ(target.title().visible, 0);
    EXPECT_EQ(target.title().text, "Entropy");
    EXPECT_TRUE(target.yAxis().logarithmic);
    EXPECT_EQ(target.xAxis().grid.pen().dashPattern(), (QVector<qreal>{4, 2}));
    // Only the type was set on this grid; the pattern comes with LT_DASHDOT.
    EXPECT_EQ(target.yAxis().grid.pattern(), "35 20 7 20");
    EXPECT_EQ(target.selection().state().mode, SM_HORIZONTAL);
}

TEST(PropertiesTest, EmptyTitleInTheFileHidesAndKeepsTheText) {
    Graph source;
    source.title().text = "";
    Graph target;
    target.title().text = "kept";
    PropertiesReader::apply(target, PropertiesWriter::write(source));
    EXPECT_EQ(target.title().visible, 0);
    EXPECT_EQ(target.title().text, "kept");
}

TEST(PropertiesTest, ForeignHeaderChangesNothing) {
    std::string content = defaultContent();
    // Starts at 1 to leave the opening bracket in place, so the token stays well formed and only
    // its text is wrong.
    content.replace(1, 5, "GRAPH");
    Graph graph;
    // The content holds 1 for this flag, so a load that went on past the header would show up as a
    // change.
    graph.title().visible = 0;
    const std::string before = PropertiesWriter::write(graph);
    EXPECT_EQ(failureOf(graph, content), kBadFormat);
    EXPECT_EQ(PropertiesWriter::write(graph), before);
}

TEST(PropertiesTest, EveryTruncationFailsAndKeepsWhatWasRead) {
    const std::string content = defaultContent();
    for (std::size_t length = 0; length < content.size(); ++length) {
        Graph graph;
        // 5 differs from the 1 in the content and so tells whether the flag was read. The header
        // takes 14 bytes and the flag 4: at length 17 the flag is incomplete and 5 stays, at 18 it
        // becomes 1.
        graph.title().visible = 5;
        ASSERT_EQ(failureOf(graph, content.substr(0, length)), kBadFormat) << length;
        // The title's flag is the first field after the header.
        EXPECT_EQ(graph.title().visible, length >= 18 ? 1 : 5) << length;
    }
}

TEST(PropertiesTest, TokensEndAtTheirBracketWithinTheLengthLimit) {
    Graph unterminated;
    EXPECT_EQ(failureOf(unterminated, "[graph header"), kBadFormat);
    std::string content = defaultContent();
    const std::size_t title = content.find("[title]");
    Graph longest;
    // 253 characters is the longest text a token may hold, 255 bytes with the brackets; one more
    // is refused below. Each load works on a fresh copy of the content, so the title's position
    // stays valid.
    EXPECT_EQ(failureOf(longest,
                        std::string(content).replace(title, 7, '[' + std::string(253, 'T') + ']')),
              "loaded");
    EXPECT_EQ(longest.title().text.size(), 253u);
    Graph tooLong;
    EXPECT_EQ(failureOf(tooLong,
                        std::string(content).replace(title, 7, '[' + std::string(254, 'T') + ']')),
              kBadFormat);
    // The load stopped at the overlong token, so the title keeps the text it had.
    EXPECT_EQ(tooLong.title().text, "title");
}

TEST(PropertiesTest, ValuesNoChartCanShowAreRefused) {
    // Each entry spoils one setting of a default chart. The writer stores such values without
    // complaint, so it is the reader that has to refuse them, and the entry's name tells which one
    // got through.
    const std::vector<std::pair<const char*, std::function<void(Graph&)>>> corruptions{
        {"font height", [](Graph& g) { g.legend().font.setHeight(100000); }},
        {"legend position", [](Graph& g) { g.legend().position = 7; }},
        {"sample length", [](Graph& g) { g.legend().sampleLength = -1; }},
        {"major count", [](Graph& g) { g.yAxis().majorCount = 5000000; }},
        {"minor count", [](Graph& g) { g.xAxis().minorCount = -2; }},
        {"tick length", [](Graph& g) { g.xAxis().minorLength = 2000000000; }},
        {"range", [](Graph& g) { g.yAxis().maximum = NAN; }},
        {"infinite range", [](Graph& g) { g.xAxis().minimum = -INFINITY; }},
        {"selection mode", [](Graph& g) { g.selection().state().mode = 9; }},
    };
    for (const auto& [name, corrupt] : corruptions) {
        Graph source;
        corrupt(source);
        Graph target;
        EXPECT_EQ(failureOf(target, PropertiesWriter::write(source)), kBadFormat) << name;
    }
}

// Unlike the values above, this combination does not fail the load: the range of -5 to 5 is taken
// as it stands and only the logarithmic flag is dropped.
TEST(PropertiesTest, LogarithmicModeNeedsANonNegativeRange) {
    Graph source;
    source.xAxis().logarithmic = true;
    source.xAxis().minimum = -5;
    source.xAxis().maximum = 5;
    Graph target;
    PropertiesReader::apply(target, PropertiesWriter::write(source));
    EXPECT_FALSE(target.xAxis().logarithmic);
    EXPECT_EQ(target.xAxis().minimum, -5);
}

TEST(PropertiesTest, TextsTheFormatCannotHoldAreWrittenSoTheyReadBack) {
    Graph source;
    source.title().text = "a]b" + std::string(300, 'c');
    Graph target;
    PropertiesReader::apply(target, PropertiesWriter::write(source));
    // The bracket would end the token early, so it is left out, and the rest is cut to the limit:
    // 2 + 251 = 253 characters.
    EXPECT_EQ(target.title().text, "ab" + std::string(251, 'c'));
}

using PropertiesFileTest = ChartTest;

TEST_F(PropertiesFileTest, SaveAndLoadThroughTheInterface) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("chart.ini").toStdString();
    ASSERT_EQ(m_chart->SaveProperties(path.c_str()), S_OK);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), defaultContent());

    // Added after saving, so the file knows nothing of this profile; loading must restore the
    // title and still leave the profile and its two points alone.
    const std::int32_t key = addProfile("kept", {1, 2}, {3, 4});
    m_chart->SetString(GI_TITLE, "changed");
    ASSERT_EQ(m_chart->LoadProperties(path.c_str()), S_OK);
    std::string title;
    m_chart->GetString(GI_TITLE, &title);
    EXPECT_EQ(title, "title");
    EXPECT_EQ(graph().findProfile(key).count(), 2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PropertiesFileTest, MissingFileNameSavesTheDefaultFile) {
    const std::string path = PropertiesFile::defaultPath();
    // A file left from an earlier run would make the existence check below pass without any
    // saving.
    QFile::remove(QString::fromStdString(path));
    ASSERT_EQ(m_chart->SaveProperties(nullptr), S_OK);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(m_chart->LoadProperties(path.c_str()), S_OK);
    QFile::remove(QString::fromStdString(path));
}

TEST_F(PropertiesFileTest, FilesThatCannotBeUsed) {
    QTemporaryDir dir;
    // The folder "none" does not exist, so the file can be neither created nor opened.
    const std::string missing = QDir(dir.path()).filePath("none/x.ini").toStdString();
    EXPECT_EQ(m_chart->SaveProperties(missing.c_str()), E_UNEXPECTED);
    EXPECT_EQ(m_chart->LoadProperties(missing.c_str()), E_UNEXPECTED);
    const std::string garbage = QDir(dir.path()).filePath("garbage.ini").toStdString();
    QFile file(QString::fromStdString(garbage));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An opening bracket with no closing one in 200000 bytes: the reader has to give up on the
    // first token.
    file.write(QByteArray(200000, '['));
    // Closing writes out what QFile still buffers, so that the load sees the whole content.
    file.close();
    EXPECT_EQ(m_chart->LoadProperties(garbage.c_str()), E_UNEXPECTED);
    // One message for each failed call, in call order. A file that opens but does not parse shows
    // the reader's own text instead of the general one.
    EXPECT_EQ(messages(),
              (std::vector<ShownMessage>{{"Grapher", "Graph: failed to save properties!"},
                                         {"Grapher", "Graph: failed to load properties!"},
                                         {"Grapher", kBadFormat}}));
}

}  // namespace
