/*
 * Checks how a chart stores its properties in an archive and loads them again through Serialize,
 * which asks the archive itself for the direction. MemoryArchive plays the archive over a string,
 * and lengthField builds the length that stands between header and content. ArchiveTest wraps the
 * chart fixture so that temporary files left behind are noticed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "Graph.h"
#include "Grapher.h"
#include "PropertiesWriter.h"
#include "TestSupport.h"

namespace {

// An archive in memory that hands out its bytes in small pieces, as a stream might.
class MemoryArchive : public IGrapherArchive {
public:
    explicit MemoryArchive(bool storing, std::string bytes = {})
        : m_storing(storing), m_bytes(std::move(bytes)) {}
    bool IsStoring() const override { return m_storing; }
    // Gives at most 7 bytes per call and 0 at the end, so a reader must loop until it has what it
    // asked for. A request for the 16 header bytes is met by 7, 7 and 2.
    std::uint32_t Read(void* buffer, std::uint32_t size) override {
        const std::size_t n = std::min<std::size_t>({size, 7, m_bytes.size() - m_pos});
        m_bytes.copy(static_cast<char*>(buffer), n, m_pos);
        m_pos += n;
        return static_cast<std::uint32_t>(n);
    }
    bool Write(const void* data, std::uint32_t size) override {
        m_bytes.append(static_cast<const char*>(data), size);
        return true;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    bool m_storing;
    std::string m_bytes;
    // Never passes the size of m_bytes, so the unsigned subtraction in Read cannot wrap.
    std::size_t m_pos = 0;
};

// Four bytes, lowest first, whatever the byte order of the machine: 300 gives 2C 01 00 00.
std::string lengthField(std::uint32_t length) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
    return bytes;
}

class ArchiveTest : public ChartTest {
protected:
    void SetUp() override {
        // Temporary files go to a folder of this test, which must be empty again at the end.
        ASSERT_TRUE(m_temp.isValid());
        m_oldTemp = qgetenv("TMPDIR");
        // Set before the base fixture starts, so that the chart sees the folder from the
        // beginning.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        ChartTest::SetUp();
    }
    void TearDown() override {
        // The chart goes first, so that files it still holds until then do not count as left
        // behind. TMPDIR is put back last.
        ChartTest::TearDown();
        EXPECT_TRUE(
            QDir(m_temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        qputenv("TMPDIR", m_oldTemp);
    }
    // Each call reads a new archive from its first byte into the same chart.
    HRESULT load(const std::string& bytes) {
        MemoryArchive archive(false, bytes);
        return m_chart->Serialize(&archive);
    }

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
};

TEST_F(ArchiveTest, StoredArchiveHoldsHeaderLengthAndProperties) {
    m_chart->SetString(GI_TITLE, "archived");
    MemoryArchive archive(true);
    ASSERT_EQ(m_chart->Serialize(&archive), S_OK);
    const std::string properties = PropertiesWriter::write(graph());
    EXPECT_EQ(archive.bytes(), "[archive header]" + lengthField(properties.size()) + properties);
}

TEST_F(ArchiveTest, RoundTripIntoAnotherChart) {
    m_chart->SetString(GI_TITLE, "archived");
    m_chart->SetValue(GI_YMAJORTICKS, 9);
    MemoryArchive stored(true);
    ASSERT_EQ(m_chart->Serialize(&stored), S_OK);

    // Owns the window the second chart is placed in, so it must live until Shutdown at the end of
    // the test.
    QWidget host;
    IGrapher* other = CurvexCreateGrapher();
    ASSERT_EQ(other->Init(host.winId()), S_OK);  // Serialize needs no Run
    MemoryArchive loading(false, stored.bytes());
    EXPECT_EQ(other->Serialize(&loading), S_OK);
    // Comparing the written text covers all the properties that the writer puts out, not just the
    // two set above.
    EXPECT_EQ(PropertiesWriter::write(static_cast<Grapher*>(other)->graph()),
              PropertiesWriter::write(graph()));
    other->Shutdown();
}

TEST_F(ArchiveTest, ArchivesThatDoNotHoldPropertiesFail) {
    const std::string properties = PropertiesWriter::write(graph());
    const std::string good = "[archive header]" + lengthField(properties.size()) + properties;
    // Each entry spoils one part of a good archive. The header with a line end keeps its 16 bytes,
    // and the short content lacks one byte of what its length promises.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"other header", "[archive HEADER]" + lengthField(properties.size()) + properties},
        {"line end in header", "[archive\nheader]" + lengthField(properties.size()) + properties},
        {"no length", "[archive header]\x10"},
        {"short content", good.substr(0, good.size() - 1)},
        {"length out of range", "[archive header]" + lengthField(0xFFFFFFF0u) + properties},
    };
    for (const auto& [name, bytes] : cases) EXPECT_EQ(load(bytes), E_FAIL) << name;
    // A damaged frame fails silently, and after all these failures the same chart still loads a
    // good archive.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(load(good), S_OK);
}

TEST_F(ArchiveTest, BadPropertiesInsideAreAnUnexpectedFailure) {
    const std::string bad = "[other]";
    // The frame is right here and only the content is wrong, so the failure comes later and is
    // shown to the user, unlike the cases above.
    EXPECT_EQ(load("[archive header]" + lengthField(bad.size()) + bad), E_FAIL);
    EXPECT_EQ(messages(),
              (std::vector<ShownMessage>{{"Grapher", "Serialize: unexpected exception!"}}));
}

}  // namespace
