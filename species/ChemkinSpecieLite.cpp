/*
 * Handles Chemkin-II blocks in which one coefficient set covers the whole range, and supplies the
 * fields, binary body and text access that the two-interval class builds on. Text goes through
 * Parse, whose result Estimate keeps in this file's own g_parsed until Create copies it into a
 * record, so Create depends on the last successful Estimate. Binary input goes through LoadRecord
 * and LoadBinary to ReadLiteRecord, which mirrors WriteLiteRecord field by field.
 */
#include "species/ChemkinSpecieLite.h"
#include "species/MemoryFault.h"

#include <memory>
#include <string>

#include "species/BinaryIO.h"
#include "species/ChemkinBlockReader.h"
#include "species/NumberText.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {

// What the last successful Estimate parsed, for the Create that follows it. One copy per process:
// the loading engine lets only one load in at a time, so an Estimate and its Create never
// interleave with another load's.
ParsedChemkinBlock g_parsed;

int Reject(std::ostream* log, const char* message) {
    if (log) *log << "No match: " << message << '\n';
    return 0;
}

}  // namespace

void CChemkinSpecieLite::GetTemperatureRange(double& tmin, double& tmax) const {
    tmin = m_tmin;
    tmax = m_tmax;
}

IPolynomialRecord::Polynomials CChemkinSpecieLite::GetPolynomials() const {
    const double* a = m_low.Coefficients();
    return {Model::Nasa7, {m_tmin, m_tmax}, {{a, a + ChemkinPolynomial::kCoefficients}}};
}

const std::string& CChemkinSpecieLite::GetText() const {
    // FormatText is virtual, so a derived record gets its own layout through this same cache.
    return m_text.Get([this] { return FormatText(); });
}

std::string CChemkinSpecieLite::MakeText() const {
    return m_text.Make([this] { return FormatText(); });
}

const std::string& CChemkinSpecieLite::GetCompositionText() const {
    return m_compositionText.Get([this] { return FormatComposition(m_composition); });
}

void CChemkinSpecieLite::AssignParsed(const ParsedChemkinBlock& block) {
    m_name = block.name;
    m_comment = block.comment;
    m_phase = block.phase;
    m_tmin = block.tlow;
    m_tmax = block.thigh;
    m_charge = block.charge;
    m_composition = block.composition;
    m_low.SetCoefficients(block.lower);
    // Computed from m_composition, so it has to follow that assignment.
    m_weight = MolecularWeight(m_composition);
}

// m_compositionText is left out: the two-interval Clone copies it itself, and a one-interval clone
// formats it on demand. Another field added to the class has to be copied here too, or clones lose
// it.
void CChemkinSpecieLite::CopyLiteFields(const CChemkinSpecieLite& other) {
    m_tmin = other.m_tmin;
    m_tmax = other.m_tmax;
    m_name = other.m_name;
    m_comment = other.m_comment;
    m_text = other.m_text;
    m_charge = other.m_charge;
    m_weight = other.m_weight;
    m_phase = other.m_phase;
    m_composition = other.m_composition;
    m_low.SetCoefficients(other.m_low.Coefficients());
}

CSpecie* CChemkinSpecieLite::Clone() const {
    auto* copy = new CChemkinSpecieLite;
    copy->CopyLiteFields(*this);
    return copy;
}

void CChemkinSpecieLite::WriteLiteRecord(std::ostream& out) const {
    BinaryIO::WriteByte(out, kMarker);
    BinaryIO::WriteText(out, m_name);
    BinaryIO::WriteText(out, m_comment);
    BinaryIO::WriteInt32(out, m_charge);
    BinaryIO::WriteDouble(out, m_weight);
    // The phase takes one byte; codes 0 to 255 come back unchanged through the unsigned read in
    // ReadLiteRecord.
    BinaryIO::WriteByte(out, static_cast<std::uint8_t>(m_phase & 0xFF));
    BinaryIO::WriteDouble(out, m_tmin);
    BinaryIO::WriteDouble(out, m_tmax);
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i)
        BinaryIO::WriteDouble(out, m_low.Coefficients()[i]);
    BinaryIO::WriteComposition(out, m_composition);
    BinaryIO::WriteByte(out, kMarker);
}

bool CChemkinSpecieLite::Save(std::ostream& out) const {
    if (out.fail()) return false;
    WriteLiteRecord(out);
    return !out.fail();
}

bool CChemkinSpecieLite::ReadLiteRecord(std::istream& in) {
    std::uint8_t marker, phase;
    double a[ChemkinPolynomial::kCoefficients];
    m_composition.clear();
    // The chain reads the fields in the order they were written and stops at the first failure.
    // The second marker read overwrites the first, so it is the closing marker that the return
    // statement tests.
    if (!BinaryIO::ReadByte(in, marker) || !BinaryIO::ReadText(in, m_name) ||
        !BinaryIO::ReadText(in, m_comment) || !BinaryIO::ReadInt32(in, m_charge) ||
        !BinaryIO::ReadDouble(in, m_weight) || !BinaryIO::ReadByte(in, phase) ||
        !BinaryIO::ReadDouble(in, m_tmin) || !BinaryIO::ReadDouble(in, m_tmax) ||
        !BinaryIO::ReadDoubles(in, a, ChemkinPolynomial::kCoefficients) ||
        !BinaryIO::ReadComposition(in, m_composition) || !BinaryIO::ReadByte(in, marker))
        return false;
    m_phase = phase;
    m_low.SetCoefficients(a);
    return marker == kMarker;
}

bool CChemkinSpecieLite::LoadBinary(std::istream& in) {
    StreamRewindGuard guard(in);
    if (!ReadLiteRecord(in)) return false;
    guard.Commit();
    return true;
}

std::string CChemkinSpecieLite::FormatText() const {
    static const double kNoUpperSet[ChemkinPolynomial::kCoefficients] = {};
    // Thigh passed as the common temperature makes Parse choose the lower set again: for 300 to
    // 5000 its test is 5000 >= 5000. The zeros fill the upper place, which is then not read.
    return ChemkinBlockReader::FormatBlock(m_name, m_comment, m_phase, m_tmin, m_tmax, m_tmax,
                                           m_composition, m_low.Coefficients(), kNoUpperSet);
}

int CChemkinSpecieLite::Estimate(std::istream& in, std::ostream* log) {
    return Parse(in, log, g_parsed);
}

int CChemkinSpecieLite::Parse(std::istream& in, std::ostream* log, ParsedChemkinBlock& storage) {
    using Reader = ChemkinBlockReader;
    StreamRewindGuard guard(in);
    // Kept between calls: every class reads these lines at every block, and fresh strings
    // would cost an allocation each time.
    thread_local std::string line1, line2, line3, line4;
    if (!Reader::ReadLine(in, line1, log, true)) return 0;
    ParsedChemkinBlock block;
    if (const char* fault = Reader::ReadHeader(line1, block, "Invalid specie phase detected."))
        return Reject(log, fault);
    if (!(block.tlow > 0 && block.thigh > 0 && block.tcommon > 0))
        return Reject(log, "Invalid temperature interval detected.");
    // Decides which place holds the set that applies. Tlow 300, Thigh 5000 and common 5000 select
    // the lower one; Tlow 1000, Thigh 5000 and common 1000 the upper. With 300, 5000 and 1000 both
    // sets apply, so neither flag is set and the block is refused here.
    const bool lowerSet = block.tcommon >= block.thigh && block.thigh > block.tlow;
    const bool upperSet = !lowerSet && block.tlow >= block.tcommon && block.thigh > block.tlow;
    // Such a block is rejected below whatever its other lines hold; only the message that says
    // why depends on them, so without a log there is nothing more to read.
    if (!lowerSet && !upperSet && !log) return 0;
    if (const char* fault = Reader::ReadName(line1, block)) return Reject(log, fault);
    // Takes what follows the name up to column 24 and drops the blanks: a name CH4 followed by " L
    // 8/88" gives "L8/88". A name has at most 18 characters, so the width is at least 6.
    for (char c : Reader::Field(line1, block.name.size(), 24 - block.name.size()))
        if (c != ' ') block.comment += c;

    // A field that cannot be read faithfully refuses the block, but only one that has the four
    // numbered lines of the layout: anything else is simply not this layout.
    std::string* const lines[3] = {&line2, &line3, &line4};
    Reader::BodyFault fault;
    // An empty reason means the cause is in the log already, so nothing is added to it.
    if (const char* why = Reader::ReadBody(in, line1, lines, block, log, fault))
        return *why ? Reject(log, why) : 0;
    // Tested before the kept fault, so that a block with two intervals is refused without being
    // noted as faulty by this class.
    if (!lowerSet && !upperSet) return Reject(log, "Invalid temperature interval detected.");
    if (!fault.reason.empty()) {
        Reader::NoteFault(in, guard.Start(), fault.line, fault.reason, fault.symbol);
        return Reject(log, fault.reason.c_str());
    }
    int badLine = 0;
    // The set goes into block.lower from either place, since AssignParsed fills m_low from there.
    const std::string set = Reader::ReadSetStrictly(lines, upperSet, block.lower, badLine);
    if (!set.empty()) {
        Reader::NoteFault(in, guard.Start(), fault.at[badLine - 2], set, {});
        return Reject(log, set.c_str());
    }
    if (Reader::Sum(block.lower) == 0.0) return Reject(log, "Invalid temperature fit.");
    block.charge = Reader::ChargeOf(block.composition);

    block.end = TellBlockEnd(in);
    storage = std::move(block);
    if (log) *log << "Match found.\n";
    return kWeight;
}

CGenericFactory* CChemkinSpecieLite::Create(std::istream& in, int* error, std::ostream* log) {
    try {
        CGenericFactory* specie = FromFields(g_parsed);
        // Parse left the stream at the block's start. The block is skipped only once the record
        // exists, so if building it throws, the stream has not moved.
        SeekBlockEnd(in, g_parsed.end);
        if (error) *error = 0;
        return specie;
    } catch (const std::exception&) {
        NoteMemoryFailure(log);
        return nullptr;
    }
}

CChemkinSpecieLite* CChemkinSpecieLite::FromFields(const ParsedChemkinBlock& fields) {
    return RecordFromFields<CChemkinSpecieLite>(fields);
}

CGenericFactory* CChemkinSpecieLite::Load(std::istream& in, std::ostream* log) {
    // When the next byte is not 0xB0, LoadRecord returns null without logging or consuming
    // anything.
    return LoadRecord<CChemkinSpecieLite>(in, log);
}

const std::string& CChemkinSpecieLite::Describe() {
    static const std::string text = "Specie (Chemkin-II with one temperature interval)";
    return text;
}
