/*
 * Pins the binary form of the one- and two-interval Chemkin records. Records are made from text
 * blocks, saved to a string and loaded again, and the bytes, the fields and the stream position
 * are compared. Damaged, foreign and unreadable input is then given to Load to fix what it
 * returns, what it logs and where it leaves the stream.
 */
#include <gtest/gtest.h>

#include "ChemkinFixtures.h"

namespace {

const char kArgonBlock[] =
    "AR                X     AR  1               G   300.000  5000.000 5000.00      1\n"
    "+0.00000000E+00+0.00000000E+00+0.00000000E+00+0.00000000E+00+0.00000000E+00    2\n"
    "+0.00000000E+00+0.00000000E+00+2.50000000E+00+0.00000000E+00+0.00000000E+00    3\n"
    "+0.00000000E+00+0.00000000E+00-7.45375000E+02+4.36600000E+00                   4\n";

// marker, name, comment, charge, weight, phase, Tmin, Tmax, a1..a7, composition, marker
const std::string kArgonRecord(
    "\xb0\x02\x00\x00\x00\x41\x52\x01\x00\x00\x00\x58\x00\x00\x00\x00\xd3\x4d\x62\x10\x58\xf9\x43"
    "\x40"
    "\x00\x00\x00\x00\x00\x00\xc0\x72\x40\x00\x00\x00\x00\x00\x88\xb3\x40\x00\x00\x00\x00\x00\x00"
    "\x04"
    "\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x4b\x87\xc0\x10\x58\x39\xb4\xc8\x76"
    "\x11"
    "\x40\x01\x00\x00\x00\x02\x00\x00\x00\x41\x72\x01\x00\x00\x00\xb0",
    112);

std::string Saved(const CSpecie& s) {
    std::ostringstream out;
    EXPECT_TRUE(s.Save(out));
    return out.str();
}

}  // namespace

TEST(ChemkinBinary, OneIntervalRecordMatchesTheGoldenBytes) {
    auto result = EstimateAndCreate<CChemkinSpecieLite>(kArgonBlock);
    ASSERT_TRUE(result.record);
    // Both strings carry their length, so the comparison runs through the zero bytes; the expected
    // one needs its explicit 112 for the same reason.
    EXPECT_EQ(Saved(*result.record), kArgonRecord);

    std::istringstream in(kArgonRecord);
    std::unique_ptr<CGenericFactory> object(CChemkinSpecieLite::Load(in, nullptr));
    auto* back = dynamic_cast<CChemkinSpecieLite*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "AR");
    EXPECT_EQ(back->GetComment(), "X");
    EXPECT_EQ(back->GetCompositionText(), "Ar");
    // Exact equality is right here, since the coefficients are stored as whole doubles and not as
    // rounded text.
    EXPECT_EQ(back->GetHRT(298.15), result.record->GetHRT(298.15));
    // Nothing may be left over: Load has to consume the closing marker as well.
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

TEST(ChemkinBinary, TwoIntervalRecordWrapsTheOneIntervalRecord) {
    ChemkinBlock block;
    block.Set(1, 35, "E  -1");
    auto result = EstimateAndCreate<CChemkinSpecie>(block.Text());
    ASSERT_TRUE(result.record);
    const std::string bytes = Saved(*result.record);
    // Guards the index size - 66 below against wrapping round.
    ASSERT_GT(bytes.size(), 66u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xB1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xB0);
    // The inner record ends here. Between its closing marker and the outer one lie 64 bytes, the
    // room of eight doubles: the common temperature and the seven coefficients of the second set.
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 66]), 0xB0);
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0xB1);

    // The one-interval class does not take the record; the two-interval one reads every field.
    std::istringstream in(bytes);
    // The refusal must also leave the position alone, because the next Load reads the same stream
    // from its first marker.
    EXPECT_EQ(CChemkinSpecieLite::Load(in, nullptr), nullptr);
    std::unique_ptr<CGenericFactory> object(CChemkinSpecie::Load(in, nullptr));
    auto* back = dynamic_cast<CChemkinSpecie*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Saved(*back), bytes);
    EXPECT_EQ(back->GetCharge(), -1);
    EXPECT_EQ(back->GetCommonTemperature(), 1000.0);
    EXPECT_EQ(back->GetText(), result.record->GetText());
    for (double t : {500.0, 1000.0, 4000.0}) EXPECT_EQ(back->GetCpR(t), result.record->GetCpR(t));
}

TEST(ChemkinBinary, DamagedRecordsFailAndRewind) {
    auto two = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    ASSERT_TRUE(two.record);
    const std::string good = Saved(*two.record);

    std::vector<std::pair<std::string, std::string>> damaged;
    // The cuts run from the first marker alone to a record that lacks nothing but its closing
    // marker.
    for (std::size_t n = 1; n < good.size(); ++n)
        damaged.emplace_back("cut at " + std::to_string(n), good.substr(0, n));
    std::string badEnd = good;
    // 0xB0 closes a one-interval record, so it is a valid marker in the wrong place.
    badEnd.back() = '\xb0';
    damaged.emplace_back("wrong closing marker", badEnd);
    std::string hugeName = good;
    // Bytes 0 and 1 are the two opening markers; the four-byte length of the name follows them.
    hugeName.replace(2, 4, "\xff\xff\xff\xff");
    damaged.emplace_back("absurd name length", hugeName);
    std::string unknownElement = good;
    // Finds the element symbol by its length, 1, followed by "C". The explicit count 5 is needed
    // because the pattern holds zero bytes, and adding 4 steps over the length to the letter
    // itself.
    unknownElement.replace(unknownElement.find("\x01\x00\x00\x00"
                                               "C",
                                               0, 5) +
                               4,
                           1, "Q");
    damaged.emplace_back("unknown element", unknownElement);

    for (const auto& [what, bytes] : damaged) {
        std::istringstream in(bytes);
        std::ostringstream log;
        EXPECT_EQ(CChemkinSpecie::Load(in, &log), nullptr) << what;
        EXPECT_EQ(log.str(), "Unable to read data from the stream\n") << what;
        // The state is checked along with the position: a cut record runs into the end of the
        // data, so Load has to clear the stream before it can rewind.
        EXPECT_TRUE(in.good()) << what;
        EXPECT_EQ(in.tellg(), 0) << what;
    }
}

TEST(ChemkinBinary, LoadRefusesForeignMarkersSilentlyAndBadStreamsAloud) {
    std::istringstream foreign("\xb2rest");
    std::ostringstream log;
    // A marker that belongs to neither class is no error, as another reader may know it. Both
    // calls share the stream and the log, so the first must leave no trace.
    EXPECT_EQ(CChemkinSpecie::Load(foreign, &log), nullptr);
    EXPECT_EQ(CChemkinSpecieLite::Load(foreign, &log), nullptr);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(foreign.tellg(), 0);

    std::istringstream failed("");
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(CChemkinSpecie::Load(failed, &log), nullptr);
    // The log was still empty before this call, so the message comes from the failed stream alone.
    EXPECT_EQ(log.str(), "Unable to read data from the stream\n");
}

TEST(ChemkinBinary, SaveReportsAFailedStream) {
    auto result = EstimateAndCreate<CChemkinSpecieLite>(kArgonBlock);
    ASSERT_TRUE(result.record);
    std::ostringstream out;
    // The stream is bad before the first byte, so Save has to report the state of the stream and
    // not merely that it ran.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(result.record->Save(out));
}
