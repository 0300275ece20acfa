/*
 * Reads, writes and copies Chemkin-II blocks whose common temperature lies strictly inside the
 * range. Estimate runs Parse and keeps its result in g_parsed; Create builds the record from that
 * and moves the stream past the block, so it needs a successful Estimate of this same class before
 * it. Save and Load wrap a complete one-interval record in a second pair of markers. The lower
 * interval lives in the inherited fields; the common temperature and upper set are added here.
 */
#include "species/ChemkinSpecie.h"
#include "species/MemoryFault.h"

#include <memory>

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
    if (log) *log << "Estimation finnished. No match: " << message << '\n';
    return 0;
}

}  // namespace

IPolynomialRecord::Polynomials CChemkinSpecie::GetPolynomials() const {
    Polynomials polynomials = CChemkinSpecieLite::GetPolynomials();
    // The base gives two bounds and the lower set; the common temperature goes between them, so
    // there is one bound more than sets. A record from 300 to 5000 split at 1000 gets {300, 1000,
    // 5000}.
    polynomials.bounds.insert(polynomials.bounds.begin() + 1, m_tcommon);
    const double* a = m_high.Coefficients();
    polynomials.sets.emplace_back(a, a + ChemkinPolynomial::kCoefficients);
    return polynomials;
}

CSpecie* CChemkinSpecie::Clone() const {
    auto* copy = new CChemkinSpecie;
    copy->CopyLiteFields(*this);
    copy->m_compositionText = m_compositionText;
    copy->m_tcommon = m_tcommon;
    copy->m_high.SetCoefficients(m_high.Coefficients());
    return copy;
}

bool CChemkinSpecie::Save(std::ostream& out) const {
    if (out.fail()) return false;
    // The bytes are 0xB1, a one-interval record with its own 0xB0 at both ends, the common
    // temperature, seven upper coefficients and 0xB1 again; LoadBinary reads them in this order.
    BinaryIO::WriteByte(out, kMarker);
    WriteLiteRecord(out);
    BinaryIO::WriteDouble(out, m_tcommon);
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i)
        BinaryIO::WriteDouble(out, m_high.Coefficients()[i]);
    BinaryIO::WriteByte(out, kMarker);
    return !out.fail();
}

bool CChemkinSpecie::LoadBinary(std::istream& in) {
    StreamRewindGuard guard(in);
    std::uint8_t marker;
    double a[ChemkinPolynomial::kCoefficients];
    // The base call is qualified because the bare name would call this method again. Of this
    // class's two markers the closing one is compared here; LoadRecord has peeked at the opening
    // one. After a failure some members may already be overwritten, so LoadRecord drops the
    // record.
    if (!BinaryIO::ReadByte(in, marker) || !CChemkinSpecieLite::LoadBinary(in) ||
        !BinaryIO::ReadDouble(in, m_tcommon) ||
        !BinaryIO::ReadDoubles(in, a, ChemkinPolynomial::kCoefficients) ||
        !BinaryIO::ReadByte(in, marker) || marker != kMarker)
        return false;
    m_high.SetCoefficients(a);
    guard.Commit();
    return true;
}

std::string CChemkinSpecie::FormatText() const {
    return ChemkinBlockReader::FormatBlock(m_name, m_comment, m_phase, m_tmin, m_tmax, m_tcommon,
                                           m_composition, m_low.Coefficients(),
                                           m_high.Coefficients());
}

int CChemkinSpecie::Estimate(std::istream& in, std::ostream* log) {
    return Parse(in, log, g_parsed);
}

int CChemkinSpecie::Parse(std::istream& in, std::ostream* log, ParsedChemkinBlock& storage) {
    using Reader = ChemkinBlockReader;
    // Parse never commits the guard, so the stream is back at the block's start after a match too;
    // Create moves it forward.
    StreamRewindGuard guard(in);
    // Kept between calls: every class reads these lines at every block, and fresh strings
    // would cost an allocation each time.
    thread_local std::string line1, line2, line3, line4;
    if (!Reader::ReadLine(in, line1, log, true)) return 0;
    ParsedChemkinBlock block;
    if (const char* fault =
            Reader::ReadHeader(line1, block, "Specie phase was not properly specified."))
        return Reject(log, fault);
    // Written as a negated conjunction so that a NaN fails it as well. Tlow 300, common 1000 and
    // Thigh 5000 pass; with the common temperature at 5000 the last test fails, and the block is
    // left to the one-interval class.
    if (!(block.tlow > 0 && block.thigh > 0 && block.tcommon > 0 && block.tcommon > block.tlow &&
          block.thigh > block.tcommon))
        return Reject(log, "Invalid temperature interval detected.");
    if (const char* fault = Reader::ReadName(line1, block)) return Reject(log, fault);
    block.comment = Reader::Field(line1, 18, 6);
    // On an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, which empties
    // the comment. Inner blanks stay.
    block.comment.erase(block.comment.find_last_not_of(' ') + 1);

    // A field that cannot be read faithfully refuses the block, but only one that has the four
    // numbered lines of the layout: anything else is simply not this layout.
    std::string* const lines[3] = {&line2, &line3, &line4};
    Reader::BodyFault fault;
    if (const char* why = Reader::ReadBody(in, line1, lines, block, log, fault))
        return *why ? Reject(log, why) : 0;
    if (!fault.reason.empty()) {
        Reader::NoteFault(in, guard.Start(), fault.line, fault.reason, fault.symbol);
        return Reject(log, fault.reason.c_str());
    }
    int badLine = 0;
    std::string set = Reader::ReadSetStrictly(lines, false, block.lower, badLine);
    // The upper set is read only when the lower one was readable, so badLine belongs to the first
    // fault found.
    if (set.empty()) set = Reader::ReadSetStrictly(lines, true, block.upper, badLine);
    if (!set.empty()) {
        Reader::NoteFault(in, guard.Start(), fault.at[badLine - 2], set, {});
        return Reject(log, set.c_str());
    }
    if (Reader::Sum(block.lower) == 0.0) return Reject(log, "Invalid low temperature fit.");
    if (Reader::Sum(block.upper) == 0.0) return Reject(log, "Invalid high temperature fit.");
    block.charge = Reader::ChargeOf(block.composition);

    // Taken before the guard rewinds. The storage is written only after the checks above, so a
    // refused block leaves it as it was.
    block.end = TellBlockEnd(in);
    storage = std::move(block);
    if (log) *log << "Estimation finnished. Match found.\n";
    return kWeight;
}

CGenericFactory* CChemkinSpecie::Create(std::istream& in, int* error, std::ostream* log) {
    try {
        CGenericFactory* specie = FromFields(g_parsed);
        SeekBlockEnd(in, g_parsed.end);
        if (log) *log << "Complete.\n";
        if (error) *error = 0;
        return specie;
    } catch (const std::exception&) {
        NoteMemoryFailure(log);
        return nullptr;
    }
}

CChemkinSpecie* CChemkinSpecie::FromFields(const ParsedChemkinBlock& fields) {
    return RecordFromFields<CChemkinSpecie>(fields);
}

// Hides the base method instead of overriding it: called through the base class it would set only
// the inherited part.
void CChemkinSpecie::AssignParsed(const ParsedChemkinBlock& block) {
    CChemkinSpecieLite::AssignParsed(block);
    m_tcommon = block.tcommon;
    m_high.SetCoefficients(block.upper);
}

CGenericFactory* CChemkinSpecie::Load(std::istream& in, std::ostream* log) {
    return LoadRecord<CChemkinSpecie>(in, log);
}

const std::string& CChemkinSpecie::Describe() {
    static const std::string text = "Specie (Chemkin-II with two temperature intervals)";
    return text;
}
