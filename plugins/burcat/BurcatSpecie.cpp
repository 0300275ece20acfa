/*
 * Turns a Burcat block into a species object, from database text or from the binary record that
 * Save writes. For text, Estimate parses the block and parks it with its stream positions in
 * file-level variables, and Create builds the object from them without parsing again, so the two
 * must run as a pair on the same stream. For binary data, Load checks the marker and LoadBinary
 * reads the fields in Save's order. Both ways recompute the weight from the composition and work
 * out again which coefficient sets are in use.
 */
#include "BurcatSpecie.h"

#include <memory>
#include <new>
#include <sstream>
#include <vector>

#include "BurcatBlock.h"
#include "engine/LineCounter.h"
#include "species/BinaryIO.h"
#include "species/GenericFactory.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {

// What the last successful Estimate read, for the Create that follows it; the loading engine
// lets one load in at a time.
BurcatBlock g_block;
// Both positions hold -1 until an Estimate succeeds. This one is where Create leaves the stream.
std::streampos g_end = -1;
// Serves only to give the block's line number in Create's warning.
std::streampos g_start = -1;

bool AllZero(const ChemkinPolynomial& set) {
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i)
        if (set.Coefficients()[i] != 0.0) return false;
    return true;
}

}  // namespace

// Must run after both sets are assigned. Two zero sets would come out as HIGH_ONLY, but the text
// reader and LoadBinary both refuse that case.
void CBurcatSpecie::FindOnlyInterval() {
    m_only = AllZero(m_low) ? HIGH_ONLY : AllZero(m_high) ? LOW_ONLY : BOTH;
}

void CBurcatSpecie::Assign(const BurcatBlock& block) {
    m_name = block.name;
    m_comment = block.comment;
    m_text = block.text;
    m_charge = block.charge;
    m_phase = block.phase;
    m_tmin = block.tlow;
    m_tmax = block.thigh;
    m_composition = block.composition;
    // Taken from the composition and not from the block's statedWeight, so a misprinted weight
    // does not reach the species.
    m_weight = MolecularWeight(m_composition);
    m_low.SetCoefficients(block.lower);
    m_high.SetCoefficients(block.upper);
    FindOnlyInterval();
}

// Nothing here keeps the new object, so the caller has to delete it.
CSpecie* CBurcatSpecie::Clone() const {
    return new CBurcatSpecie(*this);
}

const std::string& CBurcatSpecie::GetCompositionText() const {
    return m_compositionText.Get([this] { return FormatComposition(m_composition); });
}

void CBurcatSpecie::GetTemperatureRange(double& tmin, double& tmax) const {
    tmin = m_tmin;
    tmax = m_tmax;
}

IPolynomialRecord::Polynomials CBurcatSpecie::GetPolynomials() const {
    const auto set = [](const ChemkinPolynomial& polynomial) {
        const double* a = polynomial.Coefficients();
        return std::vector<double>(a, a + ChemkinPolynomial::kCoefficients);
    };
    // Two pieces are given only when the common temperature lies strictly inside the range and the
    // two ends use different sets. The comparison is of addresses, not of coefficient values. A
    // range that ends exactly at the common temperature therefore yields one piece with two
    // bounds, instead of two pieces with three.
    if (m_tmin < kCommonTemperature && kCommonTemperature < m_tmax &&
        Interval(m_tmin).Coefficients() != Interval(m_tmax).Coefficients())
        return {Model::Nasa7, {m_tmin, kCommonTemperature, m_tmax}, {set(m_low), set(m_high)}};
    return {Model::Nasa7, {m_tmin, m_tmax}, {set(Interval(m_tmin))}};
}

// The order and widths of the fields must match LoadBinary exactly. The weight and m_only are not
// written, because loading derives them again.
bool CBurcatSpecie::Save(std::ostream& out) const {
    if (out.fail()) return false;
    BinaryIO::WriteByte(out, kMarker);
    BinaryIO::WriteText(out, m_name);
    BinaryIO::WriteText(out, m_comment);
    BinaryIO::WriteText(out, m_text);
    BinaryIO::WriteInt32(out, m_charge);
    BinaryIO::WriteByte(out, static_cast<std::uint8_t>(m_phase));
    BinaryIO::WriteDouble(out, m_tmin);
    BinaryIO::WriteDouble(out, m_tmax);
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i)
        BinaryIO::WriteDouble(out, m_low.Coefficients()[i]);
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i)
        BinaryIO::WriteDouble(out, m_high.Coefficients()[i]);
    BinaryIO::WriteComposition(out, m_composition);
    // The closing marker lets LoadBinary notice a record whose fields have slipped out of step.
    BinaryIO::WriteByte(out, kMarker);
    // Stream failure bits stay set, so one test at the end covers the writes above.
    return !out.fail();
}

bool CBurcatSpecie::LoadBinary(std::istream& in) {
    // Puts the stream back on each early return; only the Commit at the end keeps the new
    // position.
    StreamRewindGuard guard(in);
    std::uint8_t marker = 0, phase = 0;
    std::int32_t charge = 0;
    double low[ChemkinPolynomial::kCoefficients], high[ChemkinPolynomial::kCoefficients];
    // The chain stops at the first failed read, with the members read before it already
    // overwritten. An object for which this returns false must be discarded, as Load does.
    if (!BinaryIO::ReadByte(in, marker) || marker != kMarker || !BinaryIO::ReadText(in, m_name) ||
        !BinaryIO::ReadText(in, m_comment) || !BinaryIO::ReadText(in, m_text) ||
        !BinaryIO::ReadInt32(in, charge) || !BinaryIO::ReadByte(in, phase) ||
        !BinaryIO::ReadDouble(in, m_tmin) || !BinaryIO::ReadDouble(in, m_tmax) ||
        !BinaryIO::ReadDoubles(in, low, ChemkinPolynomial::kCoefficients) ||
        !BinaryIO::ReadDoubles(in, high, ChemkinPolynomial::kCoefficients) ||
        !BinaryIO::ReadComposition(in, m_composition) || !BinaryIO::ReadByte(in, marker) ||
        marker != kMarker)
        return false;
    m_charge = charge;
    m_phase = phase;
    m_weight = MolecularWeight(m_composition);
    m_low.SetCoefficients(low);
    m_high.SetCoefficients(high);
    // Text with both sets zero is refused, so no record holds them.
    if (AllZero(m_low) && AllZero(m_high)) return false;
    FindOnlyInterval();
    guard.Commit();
    return true;
}

// Returns 0 for no match and kWeight for a match. The guard is never committed, so the stream goes
// back to the block's start either way.
int CBurcatSpecie::Estimate(std::istream& in, std::ostream* log) {
    StreamRewindGuard guard(in);
    const std::streampos start = in.tellg();
    // A local block keeps a failed or partial read from touching what an earlier success left in
    // g_block.
    BurcatBlock block;
    if (!block.Read(in, log)) return 0;
    g_start = start;
    g_end = TellBlockEnd(in);
    g_block = std::move(block);
    if (log) *log << "Match found.\n";
    return kWeight;
}

// Reads g_block as it stands, so the matching Estimate must be the last one that succeeded.
CGenericFactory* CBurcatSpecie::Create(std::istream& in, int* error, std::ostream* log) {
    try {
        auto specie = std::make_unique<CBurcatSpecie>();
        specie->Assign(g_block);
        // Asking first saves the line count and the formatting when warnings are not logged.
        if (g_block.weightMisprinted && CGenericFactory::LogsWarnings()) {
            const std::string& text = g_block.text;
            std::ostringstream warning;
            warning << "Line " << LineCounter(in).LineOf(g_start)
                    << ": columns 66-79 do not hold the molecular weight of the composition ("
                    << specie->GetWeight() << "); read with the composition's weight:\n"
                    << text.substr(0, text.find('\n'));
            CGenericFactory::LogWarning(warning.str());
        }
        // Comes after the line count, so the final position does not depend on where LineCounter
        // leaves the stream.
        SeekBlockEnd(in, g_end);
        if (error) *error = 0;
        return specie.release();
    } catch (const std::bad_alloc&) {
        if (log) *log << "Memory allocation failed.\n";
        return nullptr;
    }
}

CGenericFactory* CBurcatSpecie::Load(std::istream& in, std::ostream* log) {
    try {
        // peek leaves the marker in place for LoadBinary to read. A different first byte returns
        // null without a log entry, unlike a record that starts properly and then fails.
        if (!in.good() || in.peek() != kMarker) return nullptr;
        auto specie = std::make_unique<CBurcatSpecie>();
        if (!specie->LoadBinary(in)) {
            if (log) *log << "Unable to read data from the stream\n";
            return nullptr;
        }
        return specie.release();
    } catch (const std::bad_alloc&) {
        if (log) *log << "Memory allocation failed.\n";
        return nullptr;
    }
}

const std::string& CBurcatSpecie::Describe() {
    static const std::string text = "Specie (Burcat's database)";
    return text;
}
