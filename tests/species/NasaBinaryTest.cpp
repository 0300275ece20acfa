/*
 * Fixes the binary form of the NASA records byte by byte and checks how Load treats whole,
 * consecutive, cut and altered data. Records come from the text blocks of the support header;
 * Saved turns them into bytes and Loaded turns bytes back into a record or null. The form is
 * nested: a record with more intervals opens with its own marker, holds the shorter record whole,
 * adds its own fields and closes with the same marker. The offsets used in the later tests follow
 * from that layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "NasaTestSupport.h"

using namespace nasa_test;

namespace {

// Bytes written as hexadecimal pairs separated by blanks.
std::string Bytes(const std::string& hex) {
    std::string bytes;
    std::istringstream in(hex);
    std::string pair;
    while (in >> pair) bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    return bytes;
}

std::string Saved(const CSpecie& specie) {
    std::ostringstream out;
    EXPECT_TRUE(specie.Save(out));
    return out.str();
}

// Returns null when Load does. log, if given, is overwritten with what this Load wrote, so one
// string can serve several calls in turn.
template <class Record>
std::unique_ptr<Record> Loaded(const std::string& bytes, std::string* log = nullptr) {
    std::istringstream in(bytes);
    std::ostringstream out;
    std::unique_ptr<Record> record(dynamic_cast<Record*>(Record::Load(in, &out)));
    if (log) *log = out.str();
    return record;
}

TEST(NasaBinaryTest, OneIntervalRecordBytes) {
    const auto specie = CreateAs<CNASASpecie1>(Join(kIon));
    ASSERT_TRUE(specie);
    // Numbers are stored with the low byte first: integers take four bytes, doubles eight. A text
    // is its length and then its characters without a terminator, so "03 00 00 00" precedes the
    // three bytes of N2+. Tmin reads 40 69 00 ... from the high end, which is 200.
    EXPECT_EQ(Saved(*specie),
              Bytes("B2 "                                                     // marker
                    "03 00 00 00 4E 32 2B "                                   // name
                    "15 00 00 00 74 65 73 74 20 69 6F 6E 2C 20 6D 61 64 65 "  // comment
                    "2D 75 70 20 66 69 74 "
                    "06 00 00 00 74 73 74 20 32 34 "                    // identification
                    "00 00 00 00 "                                      // phase
                    "10 97 1C 77 4A 03 3C 40 "                          // weight
                    "00 00 00 00 00 70 97 40 "                          // heat of formation
                    "00 00 00 00 40 EF C0 40 "                          // enthalpy offset
                    "00 00 00 00 00 00 69 40 "                          // Tmin
                    "00 00 00 00 00 40 8F 40 "                          // Tmax
                    "FF FF FF FF "                                      // charge
                    "00 00 00 00 00 4C CD 40 00 00 00 00 00 40 6F C0 "  // a1, a2
                    "00 00 00 00 00 00 10 40 FC A9 F1 D2 4D 62 50 3F "  // a3, a4
                    "8D ED B5 A0 F7 C6 C0 BE DF 41 3A DC 11 C5 29 3E "  // a5, a6
                    "11 EA 2D 81 99 97 71 BD 00 00 00 00 00 00 00 00 "  // a7, eighth
                    "00 00 00 00 00 88 C3 C0 00 00 00 00 00 00 00 40 "  // b1, b2
                    "02 00 00 00 "                                      // two elements
                    "01 00 00 00 45 FF FF FF FF "                       // E -1
                    "01 00 00 00 4E 02 00 00 00 "                       // N 2
                    "B2"));                                             // marker
}

TEST(NasaBinaryTest, LongerRecordsWrapTheShorterOnes) {
    const auto three = CreateAs<CNASASpecie3>(Join(kAr));
    ASSERT_TRUE(three);
    const std::string bytes = Saved(*three);
    // The three opening markers stand together because each wrapper writes its marker before
    // anything else and the embedded record follows at once.
    EXPECT_EQ(bytes.substr(0, 3), Bytes("B4 B3 B2"));
    // After each embedded record: the next upper bound, its enthalpy offset, ten numbers and the
    // wrapper's closing marker.
    const std::size_t added = 12 * 8 + 1;
    // added is 97 bytes. third is where the outermost record's own fields begin, so the byte
    // before it is the closing B3 of the embedded two-interval record; second is the same place
    // one level further in.
    const std::size_t third = bytes.size() - added, second = third - added;
    EXPECT_EQ(bytes.substr(third - 1, 9), Bytes("B3 00 00 00 00 00 88 D3 40"));   // 20000 K
    EXPECT_EQ(bytes.substr(second - 1, 9), Bytes("B2 00 00 00 00 00 70 B7 40"));  // 6000 K
    EXPECT_EQ(bytes.back(), '\xB4');
}

TEST(NasaBinaryTest, SavingAndLoadingKeepsEveryField) {
    const auto one = CreateAs<CNASASpecie1>(Join(kIon));
    const auto two = CreateAs<CNASASpecie2>(Join(kHO2));
    const auto three = CreateAs<CNASASpecie3>(Join(kAr));
    ASSERT_TRUE(one && two && three);
    std::string log;
    const auto oneBack = Loaded<CNASASpecie1>(Saved(*one), &log);
    ASSERT_TRUE(oneBack) << log;
    ExpectSameRecord(*one, *oneBack);
    const auto twoBack = Loaded<CNASASpecie2>(Saved(*two), &log);
    ASSERT_TRUE(twoBack) << log;
    ExpectSameRecord(*two, *twoBack);
    const auto threeBack = Loaded<CNASASpecie3>(Saved(*three), &log);
    ASSERT_TRUE(threeBack) << log;
    ExpectSameRecord(*three, *threeBack);
    EXPECT_EQ(threeBack->GetText(), three->GetText());
}

TEST(NasaBinaryTest, RecordsFollowingEachOtherLoadInTurn) {
    const auto one = CreateAs<CNASASpecie1>(Join(kIon));
    const auto two = CreateAs<CNASASpecie2>(Join(kHO2));
    ASSERT_TRUE(one && two);
    // Load must stop right behind the closing marker. One byte too many or too few would spoil the
    // second record or the word "tail".
    std::istringstream in(Saved(*two) + Saved(*one) + "tail");
    std::unique_ptr<CGenericFactory> first(CNASASpecie2::Load(in, nullptr));
    std::unique_ptr<CGenericFactory> second(CNASASpecie1::Load(in, nullptr));
    EXPECT_TRUE(dynamic_cast<CNASASpecie2*>(first.get()));
    EXPECT_TRUE(dynamic_cast<CNASASpecie1*>(second.get()));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "tail");
}

TEST(NasaBinaryTest, AnotherClassesMarkerIsNoMatch) {
    const auto one = CreateAs<CNASASpecie1>(Join(kIon));
    ASSERT_TRUE(one);
    std::string log;
    // A foreign first byte, an empty stream and a failed stream all count as "No match"; the
    // message about unreadable data is kept for records whose marker did fit.
    EXPECT_FALSE(Loaded<CNASASpecie2>(Saved(*one), &log));
    EXPECT_EQ(log, "No match\n");
    EXPECT_FALSE(Loaded<CNASASpecie1>("", &log));
    EXPECT_EQ(log, "No match\n");

    std::istringstream failed(Saved(*one));
    failed.setstate(std::ios::failbit);
    std::ostringstream out;
    EXPECT_EQ(CNASASpecie1::Load(failed, &out), nullptr);
    EXPECT_EQ(out.str(), "No match\n");
}

TEST(NasaBinaryTest, EveryTruncatedRecordFailsToLoad) {
    const auto three = CreateAs<CNASASpecie3>(Join(kAr));
    ASSERT_TRUE(three);
    const std::string bytes = Saved(*three);
    // Starts at 1 because an empty stream is a different case, "No match". From one byte on the
    // marker B4 is recognised, and the longest piece lacks nothing but the closing marker.
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        std::string log;
        EXPECT_FALSE(Loaded<CNASASpecie3>(bytes.substr(0, size), &log)) << size;
        EXPECT_EQ(log, "Unable to read data from the stream\n") << size;
    }
}

TEST(NasaBinaryTest, CorruptRecordsFailToLoad) {
    const auto one = CreateAs<CNASASpecie1>(Join(kIon));
    ASSERT_TRUE(one);
    const std::string bytes = Saved(*one);
    // Name length 4 GiB - 1, a text longer than any record holds, an unknown element and a
    // wrong closing marker.
    std::string huge = bytes, tooLong = bytes, unknown = bytes, closing = bytes;
    // The name length stands at offset 1, right behind the marker.
    huge.replace(1, 4, Bytes("FF FF FF FF"));
    // 01 10 00 00 is 4097 with the low byte first.
    tooLong.replace(1, 4, Bytes("01 10 00 00"));
    // With the three characters already there, 4094 more make the name as long as it claims. The
    // data then stays in step, and it is the length itself that is refused.
    tooLong.insert(5, std::string(4097 - 3, 'x'));
    // From the end: one marker byte, four bytes of count, then the symbol. This turns the N of the
    // last element into Q, which is no element.
    unknown[unknown.size() - 6] = 'Q';
    // B3 is the marker of the two-interval record.
    closing.back() = '\xB3';
    for (const std::string* record : {&huge, &tooLong, &unknown, &closing}) {
        std::string log;
        EXPECT_FALSE(Loaded<CNASASpecie1>(*record, &log));
        EXPECT_EQ(log, "Unable to read data from the stream\n");
    }
}

TEST(NasaBinaryTest, SaveRefusesAFailedStream) {
    const auto two = CreateAs<CNASASpecie2>(Join(kHO2));
    ASSERT_TRUE(two);
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(two->Save(out));
}

}  // namespace
