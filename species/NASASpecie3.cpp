/*
 * Adds a third temperature interval on top of CNASASpecie2, which in turn builds on CNASASpecie1,
 * so parsing, copying, loading and formatting run down the chain and each level then appends its
 * own interval. This class has its own g_parsed, filled by its Estimate and meant for its Create,
 * apart from the two-interval one. In binary the records nest, with 0xB4 outside and the 0xB3 pair
 * of the embedded two-interval record inside.
 */
#include "species/NASASpecie3.h"

#include "species/BinaryIO.h"
#include "species/NasaBlockReader.h"
#include "species/TextLine.h"

namespace {

// What the last successful Estimate parsed, for the Create that follows it. One copy per process:
// the loading engine lets only one load in at a time, so an Estimate and its Create never
// interleave with another load's.
ParsedNasaBlock g_parsed;

}  // namespace

void CNASASpecie3::GetTemperatureRange(double& tmin, double& tmax) const {
    tmin = m_tmin;
    tmax = m_tmax3;
}

// Expects a block parsed with three intervals; in a shorter one intervals[2] still exists but
// holds zeros.
void CNASASpecie3::AssignParsed(const ParsedNasaBlock& block) {
    CNASASpecie2::AssignParsed(block);
    m_tmax3 = block.intervals[2].tmax;
    m_enthalpyOffset3 = block.intervals[2].enthalpyOffset;
    m_third.SetCoefficients(block.intervals[2].set);
}

void CNASASpecie3::CopyFields(const CNASASpecie3& other) {
    CNASASpecie2::CopyFields(other);
    m_tmax3 = other.m_tmax3;
    m_enthalpyOffset3 = other.m_enthalpyOffset3;
    m_third.SetCoefficients(other.m_third.Coefficients());
}

// Bounds and sets are appended together, after those of the lower intervals, so index i refers to
// the same interval in both lists.
IPolynomialRecord::Polynomials CNASASpecie3::GetPolynomials() const {
    Polynomials polynomials = CNASASpecie2::GetPolynomials();
    polynomials.bounds.push_back(m_tmax3);
    polynomials.sets.push_back(NineOf(m_third));
    return polynomials;
}

CSpecie* CNASASpecie3::Clone() const {
    auto copy = std::make_unique<CNASASpecie3>();
    copy->CopyFields(*this);
    return copy.release();
}

// Calls WriteRecord of the base for the embedded record. Stream errors are sticky, so the single
// test at the end catches a failure of any write before it.
bool CNASASpecie3::Save(std::ostream& out) const {
    if (out.fail()) return false;
    BinaryIO::WriteByte(out, kMarker);
    CNASASpecie2::WriteRecord(out);
    BinaryIO::WriteDouble(out, m_tmax3);
    BinaryIO::WriteDouble(out, m_enthalpyOffset3);
    for (int i = 0; i < NasaPolynomial::kSetSize; ++i)
        BinaryIO::WriteDouble(out, m_third.Coefficients()[i]);
    BinaryIO::WriteByte(out, kMarker);
    return !out.fail();
}

// The coefficients go through a local array, so m_third changes only after the closing marker byte
// has been read.
bool CNASASpecie3::LoadBinary(std::istream& in) {
    std::uint8_t marker;
    double set[NasaPolynomial::kSetSize];
    if (!BinaryIO::ReadByte(in, marker) || !CNASASpecie2::LoadBinary(in) ||
        !BinaryIO::ReadDouble(in, m_tmax3) || !BinaryIO::ReadDouble(in, m_enthalpyOffset3) ||
        !BinaryIO::ReadDoubles(in, set, NasaPolynomial::kSetSize) ||
        !BinaryIO::ReadByte(in, marker))
        return false;
    m_third.SetCoefficients(set);
    return marker == kMarker;
}

// The base has already set the count to 2; the same digit is overwritten with 3 before the third
// interval is appended.
std::string CNASASpecie3::FormatText() const {
    std::string text = CNASASpecie2::FormatText();
    NasaBlockReader::SetIntervalCount(text, 3);
    text += "\n";
    text += NasaBlockReader::FormatInterval(m_tmax2, m_tmax3, m_enthalpyOffset3,
                                            m_third.Coefficients());
    return text;
}

int CNASASpecie3::Estimate(std::istream& in, std::ostream* log) {
    return NasaBlockReader::Estimate(in, log, 3, g_parsed) ? kWeight : 0;
}

CGenericFactory* CNASASpecie3::Create(std::istream& in, int* error, std::ostream* log) {
    return CreateRecord<CNASASpecie3>(in, error, log, g_parsed);
}

CNASASpecie3* CNASASpecie3::FromFields(const ParsedNasaBlock& fields) {
    return RecordFromFields<CNASASpecie3>(fields);
}

CGenericFactory* CNASASpecie3::Load(std::istream& in, std::ostream* log) {
    return LoadRecord<CNASASpecie3>(in, log);
}

const std::string& CNASASpecie3::Describe() {
    static const std::string text = "Specie (NASA with three temperature intervals)";
    return text;
}
