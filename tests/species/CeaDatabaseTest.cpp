// Walks the NASA CEA thermodynamic database (nine-number polynomials, one to three intervals for
// nearly every species) and checks every species the NASA records accept.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "NasaTestSupport.h"
#include "species/NasaBlockReader.h"
#include "species/TextLine.h"

using namespace nasa_test;

namespace {

const std::string kPath = std::string(MORVANE_SHARED_DATA_DIR) + "/cea_thermo.inp";

// The word must be given in lower case, since only the characters of the line are folded: "THERMO"
// matches "thermo", but nothing could match "Thermo". The cast matters because tolower is
// undefined for a negative char.
bool StartsWithNoCase(const std::string& line, const std::string& word) {
    if (line.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
    return true;
}

std::string PeekLine(std::istream& in) {
    const auto position = in.tellg();
    std::string line;
    ReadTextLine(in, line);
    // Reading a last line without a line end sets the end-of-file bit, and a failed read sets
    // failbit, on which seekg does nothing. Clearing comes first so that the stream really returns
    // to its old position.
    in.clear();
    in.seekg(position);
    return line;
}

// Collects disagreements instead of failing on each, so one fault does not flood the output.
class Findings {
public:
    void Add(const CSpecie& specie, const std::string& what) {
        // Only the first 20 texts are kept, but each finding is counted, so Count() can exceed the
        // number of lines in Text().
        if (m_lines.size() < 20) m_lines.push_back(specie.GetName() + ": " + what);
        ++m_count;
    }
    void Check(const CSpecie& specie, const char* function, double t, double actual,
               const Direct& direct) {
        // The tolerance follows the scale supplied with the direct value, not the value itself, so
        // a result that is small through cancellation of large terms is not held to an impossible
        // relative error.
        if (std::fabs(actual - direct.value) > 1e-12 * direct.scale) {
            std::ostringstream text;
            text.precision(17);
            text << function << " at " << t << ": " << actual << " against " << direct.value;
            Add(specie, text.str());
        }
    }
    int Count() const { return m_count; }
    std::string Text() const {
        std::string text;
        for (const auto& line : m_lines) text += line + "\n";
        return text;
    }

private:
    std::vector<std::string> m_lines;
    int m_count = 0;
};

// Compares the four functions with direct sums inside each interval and, for the outermost ones,
// beyond the range. Two intervals 200-1000 and 1000-6000 give 200.001, 600, 1000 and 100 for the
// first, and 1000.001, 3500, 6000 and 9000 for the second. A shared boundary is thus expected to
// use the lower interval, which is why the lower end is shifted by 1e-3.
void CheckEvaluation(const CNASASpecie1& specie, Findings& findings) {
    const auto intervals = IntervalsOf(specie);
    for (std::size_t k = 0; k < intervals.size(); ++k) {
        const IntervalView& interval = intervals[k];
        std::vector<double> temperatures = {interval.tlow + 1e-3,
                                            0.5 * (interval.tlow + interval.thigh), interval.thigh};
        if (k == 0) temperatures.push_back(0.5 * interval.tlow);
        if (k + 1 == intervals.size()) temperatures.push_back(1.5 * interval.thigh);
        for (double t : temperatures) {
            findings.Check(specie, "Cp/R", t, specie.GetCpR(t), DirectCpR(interval.set, t));
            findings.Check(specie, "H/RT", t, specie.GetHRT(t), DirectHRT(interval.set, t));
            findings.Check(specie, "S/R", t, specie.GetSR(t), DirectSR(interval.set, t));
            findings.Check(specie, "-G/RT", t, specie.GetMinusGRT(t),
                           DirectMinusGRT(interval.set, t));
        }
    }
}

// Feeds the written text to the same class again. The second Estimate runs only after a rejection,
// to obtain the reason, and relies on the first having left the stream at the start. A rejection
// becomes a finding and a null result, so the walk goes on.
template <class Record>
std::unique_ptr<CNASASpecie1> ReadBack(const CNASASpecie1& specie, Findings& findings) {
    std::istringstream in(specie.GetText());
    if (Record::Estimate(in, nullptr) <= 0) {
        std::ostringstream log;
        Record::Estimate(in, &log);
        findings.Add(specie, "written text rejected: " + log.str());
        return nullptr;
    }
    int error = -1;
    return std::unique_ptr<CNASASpecie1>(
        dynamic_cast<CNASASpecie1*>(Record::Create(in, &error, nullptr)));
}

std::unique_ptr<CNASASpecie1> ReadBackText(const CNASASpecie1& specie, Findings& findings) {
    // dynamic_cast also succeeds for a derived object, so the classes with more intervals are
    // asked first and the one-interval class takes what remains.
    if (dynamic_cast<const CNASASpecie3*>(&specie)) return ReadBack<CNASASpecie3>(specie, findings);
    if (dynamic_cast<const CNASASpecie2*>(&specie)) return ReadBack<CNASASpecie2>(specie, findings);
    return ReadBack<CNASASpecie1>(specie, findings);
}

// Returns null when saving fails or when Load gives no such record; the caller treats both as
// fatal.
std::unique_ptr<CNASASpecie1> ReadBackBinary(const CNASASpecie1& specie) {
    std::stringstream bytes;
    if (!specie.Save(bytes)) return nullptr;
    CGenericFactory* loaded = nullptr;
    if (dynamic_cast<const CNASASpecie3*>(&specie))
        loaded = CNASASpecie3::Load(bytes, nullptr);
    else if (dynamic_cast<const CNASASpecie2*>(&specie))
        loaded = CNASASpecie2::Load(bytes, nullptr);
    else
        loaded = CNASASpecie1::Load(bytes, nullptr);
    return std::unique_ptr<CNASASpecie1>(dynamic_cast<CNASASpecie1*>(loaded));
}

}  // namespace

// Skips the file header, then offers each position to all three classes. An accepted block is
// created, evaluated and sent through text and binary copies; a rejected one is passed line by
// line. Numerical disagreements are gathered for the end, while a record that changes in a copy
// stops the walk.
TEST(CeaDatabaseTest, EverySpeciesOfUpToThreeIntervalsReadsEvaluatesAndRoundTrips) {
    std::ifstream in(kPath, std::ios::binary);
    if (!in) GTEST_SKIP() << kPath << " is not available";

    std::string line;
    // Without a thermo line this loop runs to the end of the file, and the read after it then
    // reports the failure.
    while (ReadTextLine(in, line) && !StartsWithNoCase(line, "thermo")) {
    }
    ASSERT_TRUE(ReadTextLine(in, line)) << "no line of temperatures after the thermo line";

    int accepted = 0, byClass[4] = {}, rejectedNameLines = 0;
    Findings findings;
    while (in.good()) {
        const std::string next = PeekLine(in);
        if (IsEndLine(next)) break;
        // The three calls share one stream and must see the same block, which works only because
        // Estimate restores the position.
        const int weights[] = {CNASASpecie1::Estimate(in, nullptr),
                               CNASASpecie2::Estimate(in, nullptr),
                               CNASASpecie3::Estimate(in, nullptr)};
        int matches = 0, intervals = 0;
        for (int i = 0; i < 3; ++i)
            if (weights[i] > 0) ++matches, intervals = i + 1;
        ASSERT_LE(matches, 1) << "more than one class accepts the block starting " << next;
        if (matches == 0) {
            // A rejected record is left one line at a time, so its other lines come through here
            // too. Only lines beginning with a letter are counted, so that a record counts once,
            // by its name.
            if (!next.empty() && std::isalpha(static_cast<unsigned char>(next[0])))
                ++rejectedNameLines;
            ReadTextLine(in, line);
            continue;
        }

        // Starts at -1 so that the later check for 0 shows that Create wrote it.
        int error = -1;
        CGenericFactory* created = intervals == 3   ? CNASASpecie3::Create(in, &error, nullptr)
                                   : intervals == 2 ? CNASASpecie2::Create(in, &error, nullptr)
                                                    : CNASASpecie1::Create(in, &error, nullptr);
        std::unique_ptr<CNASASpecie1> specie(dynamic_cast<CNASASpecie1*>(created));
        ASSERT_TRUE(specie) << next;
        ASSERT_EQ(error, 0);
        ++accepted;
        ++byClass[intervals];

        CheckEvaluation(*specie, findings);
        if (auto text = ReadBackText(*specie, findings)) {
            ExpectSameRecord(*specie, *text);
            EXPECT_EQ(specie->GetText(), text->GetText());
        }
        auto binary = ReadBackBinary(*specie);
        ASSERT_TRUE(binary) << specie->GetName();
        ExpectSameRecord(*specie, *binary);
        // Findings do not set a test failure until the end, so this stops only on a failed
        // expectation, before thousands more species repeat it.
        if (HasFailure()) FAIL() << "first species that failed: " << specie->GetName();
    }

    EXPECT_EQ(findings.Count(), 0) << findings.Text();
    // Of the 2025 products, three have more than three intervals and two state fractional counts
    // that the element fields cannot hold, so their weight disagrees with the composition read.
    EXPECT_EQ(accepted, 2020);
    EXPECT_EQ(rejectedNameLines, 5);
    // The three classes add up to the accepted total: 556 + 1195 + 269 = 2020.
    EXPECT_EQ(byClass[1], 556);
    EXPECT_EQ(byClass[2], 1195);
    EXPECT_EQ(byClass[3], 269);
}
