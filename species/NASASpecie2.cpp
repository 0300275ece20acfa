/*
 * Extends the one-interval record with a second temperature interval: CNASASpecie1 does its share,
 * then the added bound, enthalpy offset and ten coefficients are handled here. For text input, a
 * successful Estimate leaves the block in g_parsed, and Create has to follow before another
 * successful Estimate of this class replaces it. The binary form wraps the base record between two
 * marker bytes, so WriteRecord and LoadBinary must keep the same field order.
 */
#include "species/NASASpecie2.h"

#include "species/BinaryIO.h"
#include "species/NasaBlockReader.h"
#include "species/TextLine.h"

namespace {

// What the last successful Estimate parsed, for the Create that follows it. One copy per process:
// the loading engine lets only one load in at a time, so an Estimate and its Create never
// interleave with another load's.
ParsedNasaBlock g_parsed;

}  // namespace

void CNASASpecie2::GetTemperatureRange(double& tmin, double& tmax) const {
    tmin = m_tmin;
    tmax = m_tmax2;
}

void CNASASpecie2::AssignParsed(const ParsedNasaBlock& block) {
    CNASASpecie1::AssignParsed(block);
    m_tmax2 = block.intervals[1].tmax;
    m_enthalpyOffset2 = block.intervals[1].enthalpyOffset;
    m_second.SetCoefficients(block.intervals[1].set);
}

void CNASASpecie2::CopyFields(const CNASASpecie2& other) {
    CNASASpecie1::CopyFields(other);
    m_tmax2 = other.m_tmax2;
    m_enthalpyOffset2 = other.m_enthalpyOffset2;
    m_second.SetCoefficients(other.m_second.Coefficients());
}

IPolynomialRecord::Polynomials CNASASpecie2::GetPolynomials() const {
    Polynomials polynomials = CNASASpecie1::GetPolynomials();
    polynomials.bounds.push_back(m_tmax2);
    polynomials.sets.push_back(NineOf(m_second));
    return polynomials;
}

// The unique_ptr owns the copy until CopyFields has finished, so an exception there leaks nothing;
// release then hands ownership to the caller.
CSpecie* CNASASpecie2::Clone() const {
    auto copy = std::make_unique<CNASASpecie2>();
    copy->CopyFields(*this);
    return copy.release();
}

// kMarker is this class's 0xB3 even when CNASASpecie3 calls this, because static members are not
// virtual.
void CNASASpecie2::WriteRecord(std::ostream& out) const {
    BinaryIO::WriteByte(out, kMarker);
    CNASASpecie1::WriteRecord(out);
    BinaryIO::WriteDouble(out, m_tmax2);
    BinaryIO::WriteDouble(out, m_enthalpyOffset2);
    for (int i = 0; i < NasaPolynomial::kSetSize; ++i)
        BinaryIO::WriteDouble(out, m_second.Coefficients()[i]);
    BinaryIO::WriteByte(out, kMarker);
}

bool CNASASpecie2::Save(std::ostream& out) const {
    if (out.fail()) return false;
    WriteRecord(out);
    return !out.fail();
}

// The qualified base call avoids virtual dispatch back into this override. A failed read can leave
// the object partly overwritten, so the caller must discard it.
bool CNASASpecie2::LoadBinary(std::istream& in) {
    std::uint8_t marker;
    double set[NasaPolynomial::kSetSize];
    if (!BinaryIO::ReadByte(in, marker) || !CNASASpecie1::LoadBinary(in) ||
        !BinaryIO::ReadDouble(in, m_tmax2) || !BinaryIO::ReadDouble(in, m_enthalpyOffset2) ||
        !BinaryIO::ReadDoubles(in, set, NasaPolynomial::kSetSize) ||
        !BinaryIO::ReadByte(in, marker))
        return false;
    m_second.SetCoefficients(set);
    return marker == kMarker;
}

// The base text ends without a line end, hence the added one. The second interval's lower bound is
// printed as m_tmax, so the written intervals meet exactly even if the block that was read had a
// small gap.
std::string CNASASpecie2::FormatText() const {
    std::string text = CNASASpecie1::FormatText();
    NasaBlockReader::SetIntervalCount(text, 2);
    text += "\n";
    text += NasaBlockReader::FormatInterval(m_tmax, m_tmax2, m_enthalpyOffset2,
                                            m_second.Coefficients());
    return text;
}

int CNASASpecie2::Estimate(std::istream& in, std::ostream* log) {
    return NasaBlockReader::Estimate(in, log, 2, g_parsed) ? kWeight : 0;
}

CGenericFactory* CNASASpecie2::Create(std::istream& in, int* error, std::ostream* log) {
    return CreateRecord<CNASASpecie2>(in, error, log, g_parsed);
}

CNASASpecie2* CNASASpecie2::FromFields(const ParsedNasaBlock& fields) {
    return RecordFromFields<CNASASpecie2>(fields);
}

CGenericFactory* CNASASpecie2::Load(std::istream& in, std::ostream* log) {
    return LoadRecord<CNASASpecie2>(in, log);
}

const std::string& CNASASpecie2::Describe() {
    static const std::string text = "Specie (NASA with two temperature intervals)";
    return text;
}
