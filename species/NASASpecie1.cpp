/*
 * Implements the one-interval record: recognising and building it from text, copying it, and
 * writing it as text or binary. On the text path, Estimate leaves its result in g_parsed, and
 * Create builds the record from there instead of parsing again. On the binary path, WriteRecord
 * and LoadBinary must name the same fields in the same order. The text getters hand TextCache a
 * function that makes the text from the fields.
 */
#include "species/NASASpecie1.h"

#include "species/BinaryIO.h"
#include "species/NasaBlockReader.h"
#include "species/TextLine.h"

namespace {

// What the last successful Estimate parsed, for the Create that follows it. One copy per process:
// the loading engine lets only one load in at a time, so an Estimate and its Create never
// interleave with another load's.
ParsedNasaBlock g_parsed;

}  // namespace

std::string CNASASpecie1::GetComment() const {
    return m_identification + "; " + m_comment;
}

void CNASASpecie1::GetTemperatureRange(double& tmin, double& tmax) const {
    tmin = m_tmin;
    tmax = m_tmax;
}

const std::string& CNASASpecie1::GetText() const {
    // FormatText is virtual, so a derived record that overrides it gets its own layout through
    // this getter.
    return m_text.Get([this] { return FormatText(); });
}

std::string CNASASpecie1::MakeText() const {
    return m_text.Make([this] { return FormatText(); });
}

const std::string& CNASASpecie1::GetCompositionText() const {
    return m_compositionText.Get([this] { return FormatComposition(m_composition); });
}

// Reads intervals[0] only, so the block must hold at least one interval; further ones are not
// taken here. The weight comes last because it is summed from the composition just stored.
void CNASASpecie1::AssignParsed(const ParsedNasaBlock& block) {
    m_name = block.name;
    m_comment = block.comment;
    m_identification = block.identification;
    m_phase = block.phase;
    m_charge = block.charge;
    m_composition = block.composition;
    m_heatOfFormation = block.heatOfFormation;
    m_tmin = block.tmin;
    m_tmax = block.intervals[0].tmax;
    m_enthalpyOffset = block.intervals[0].enthalpyOffset;
    m_first.SetCoefficients(block.intervals[0].set);
    m_weight = MolecularWeight(m_composition);
}

// Clone starts from a default-constructed record, so a field added to the class must be copied
// here too or clones lose it.
void CNASASpecie1::CopyFields(const CNASASpecie1& other) {
    m_name = other.m_name;
    m_comment = other.m_comment;
    m_identification = other.m_identification;
    m_compositionText = other.m_compositionText;
    m_text = other.m_text;
    m_phase = other.m_phase;
    m_charge = other.m_charge;
    m_weight = other.m_weight;
    m_heatOfFormation = other.m_heatOfFormation;
    m_composition = other.m_composition;
    m_tmin = other.m_tmin;
    m_tmax = other.m_tmax;
    m_enthalpyOffset = other.m_enthalpyOffset;
    m_first.SetCoefficients(other.m_first.Coefficients());
}

IPolynomialRecord::Polynomials CNASASpecie1::GetPolynomials() const {
    return {Model::Nasa9, {m_tmin, m_tmax}, {NineOf(m_first)}};
}

std::vector<double> CNASASpecie1::NineOf(const NasaPolynomial& set) {
    const double* a = set.Coefficients();
    // Index 7 is the number left out; a[8] and a[9] are the two constants after it.
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[8], a[9]};
}

CSpecie* CNASASpecie1::Clone() const {
    // The smart pointer frees the copy if copying a field throws; after release the caller owns
    // it.
    auto copy = std::make_unique<CNASASpecie1>();
    copy->CopyFields(*this);
    return copy.release();
}

void CNASASpecie1::WriteRecord(std::ostream& out) const {
    BinaryIO::WriteByte(out, kMarker);
    BinaryIO::WriteText(out, m_name);
    BinaryIO::WriteText(out, m_comment);
    BinaryIO::WriteText(out, m_identification);
    BinaryIO::WriteInt32(out, m_phase);
    BinaryIO::WriteDouble(out, m_weight);
    BinaryIO::WriteDouble(out, m_heatOfFormation);
    BinaryIO::WriteDouble(out, m_enthalpyOffset);
    BinaryIO::WriteDouble(out, m_tmin);
    BinaryIO::WriteDouble(out, m_tmax);
    BinaryIO::WriteInt32(out, m_charge);
    // All ten numbers are written, even the one NineOf drops, because LoadBinary reads kSetSize of
    // them.
    for (int i = 0; i < NasaPolynomial::kSetSize; ++i)
        BinaryIO::WriteDouble(out, m_first.Coefficients()[i]);
    BinaryIO::WriteComposition(out, m_composition);
    BinaryIO::WriteByte(out, kMarker);
}

bool CNASASpecie1::Save(std::ostream& out) const {
    if (out.fail()) return false;
    WriteRecord(out);
    return !out.fail();
}

bool CNASASpecie1::LoadBinary(std::istream& in) {
    std::uint8_t marker;
    double set[NasaPolynomial::kSetSize];
    m_composition.clear();
    // Reading stops at the first failure, with the earlier fields already overwritten; LoadRecord
    // then discards the record. The opening marker is only stepped over, as LoadRecord has peeked
    // at it, and the variable is reused for the closing one.
    if (!BinaryIO::ReadByte(in, marker) || !BinaryIO::ReadText(in, m_name) ||
        !BinaryIO::ReadText(in, m_comment) || !BinaryIO::ReadText(in, m_identification) ||
        !BinaryIO::ReadInt32(in, m_phase) || !BinaryIO::ReadDouble(in, m_weight) ||
        !BinaryIO::ReadDouble(in, m_heatOfFormation) ||
        !BinaryIO::ReadDouble(in, m_enthalpyOffset) || !BinaryIO::ReadDouble(in, m_tmin) ||
        !BinaryIO::ReadDouble(in, m_tmax) || !BinaryIO::ReadInt32(in, m_charge) ||
        !BinaryIO::ReadDoubles(in, set, NasaPolynomial::kSetSize) ||
        !BinaryIO::ReadComposition(in, m_composition) || !BinaryIO::ReadByte(in, marker))
        return false;
    m_first.SetCoefficients(set);
    // A different closing byte means the fields did not end where the record should, so the load
    // fails even though every read succeeded.
    return marker == kMarker;
}

std::string CNASASpecie1::FormatText() const {
    return NasaBlockReader::FormatHeader(m_name, m_comment, m_identification, m_composition,
                                         m_phase, m_weight, m_heatOfFormation) +
           NasaBlockReader::FormatInterval(m_tmin, m_tmax, m_enthalpyOffset,
                                           m_first.Coefficients());
}

int CNASASpecie1::Estimate(std::istream& in, std::ostream* log) {
    // The 1 is the number of intervals asked for; g_parsed is meant for use only after a nonzero
    // result.
    return NasaBlockReader::Estimate(in, log, 1, g_parsed) ? kWeight : 0;
}

CGenericFactory* CNASASpecie1::Create(std::istream& in, int* error, std::ostream* log) {
    // Must follow a successful Estimate of this class with no other in between. The stream serves
    // only to be moved to the block's end; if building throws, the result is null and the error
    // code is not set.
    return CreateRecord<CNASASpecie1>(in, error, log, g_parsed);
}

CNASASpecie1* CNASASpecie1::FromFields(const ParsedNasaBlock& fields) {
    // Takes its fields from the argument, not from g_parsed, so it needs no Estimate before it.
    return RecordFromFields<CNASASpecie1>(fields);
}

CGenericFactory* CNASASpecie1::Load(std::istream& in, std::ostream* log) {
    // If the next byte is not 0xB2, nothing is consumed and the result is null.
    return LoadRecord<CNASASpecie1>(in, log);
}

const std::string& CNASASpecie1::Describe() {
    static const std::string text = "Specie (NASA with one temperature interval)";
    return text;
}
