/*
 * Checks the records of a species database and describes what it finds as ready-made texts. Each
 * record is first cut into temperature intervals with one polynomial each, which the jump tests
 * compare at their shared bounds and the Cp/R tests sample from end to end. Run does this for each
 * entry, then goes through the groups of names equal but for case and looks at how the ranges of
 * equally spelled records fit together. Both stages put their findings into one list per entry,
 * which Run finally joins in ordinal order and marks with ordinal and identifier. Names declared
 * without thermo data have no entry and come last.
 */
#include "app/DatabaseCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/FormulaName.h"
#include "engine/SpeciesDBEx.h"
#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"
#include "species/NumberText.h"
#include "species/Units.h"

namespace {

// Past this many samples per species the step grows beyond a kelvin (only absurd ranges do).
constexpr double kMaxSamples = 2e6;

// One temperature interval with the polynomial that holds on it.
struct Piece {
    double tlow = 0.0;
    double thigh = 0.0;
    // The pointer is borrowed, so a piece that has it set must not outlive the record it was made
    // from.
    const CSpecie* whole = nullptr;  // a record of unknown layout, evaluated as a whole
    bool nasa = false;
    ChemkinPolynomial chemkin;
    NasaPolynomial nasaSet;

    // The three evaluators choose their source in the same order: the whole record if set, then
    // the NASA set, then the Chemkin polynomial. A piece therefore needs nothing but its flag and
    // its coefficients filled in.
    double CpR(double t) const {
        return whole ? whole->GetCpR(t) : nasa ? nasaSet.CpR(t) : chemkin.CpR(t);
    }
    double HRT(double t) const {
        return whole ? whole->GetHRT(t) : nasa ? nasaSet.HRT(t) : chemkin.HRT(t);
    }
    double SR(double t) const {
        return whole ? whole->GetSR(t) : nasa ? nasaSet.SR(t) : chemkin.SR(t);
    }
};

Piece ChemkinPiece(double tlow, double thigh, const double* coefficients) {
    Piece piece;
    piece.tlow = tlow;
    piece.thigh = thigh;
    piece.chemkin.SetCoefficients(coefficients);
    return piece;
}

Piece NasaPiece(double tlow, double thigh, const double* set) {
    Piece piece;
    piece.tlow = tlow;
    piece.thigh = thigh;
    piece.nasa = true;
    piece.nasaSet.SetCoefficients(set);
    return piece;
}

// The intervals of a record, lowest first; their bounds are the record's bounds in order.
std::vector<Piece> Pieces(const CSpecie& specie) {
    double tmin, tmax;
    specie.GetTemperatureRange(tmin, tmax);
    // The two-interval type is tried before the one-interval type. Should a record pass both
    // casts, the opposite order would lose its upper interval.
    if (const auto* two = dynamic_cast<const CChemkinSpecie*>(&specie)) {
        const double tc = two->GetCommonTemperature();
        return {ChemkinPiece(tmin, tc, two->GetCoefficients()),
                ChemkinPiece(tc, tmax, two->GetUpperCoefficients())};
    }
    if (const auto* one = dynamic_cast<const CChemkinSpecieLite*>(&specie))
        return {ChemkinPiece(tmin, tmax, one->GetCoefficients())};
    // Longer NASA records are looked for inside the shorter case, so this relies on a record with
    // more intervals also passing the casts for fewer. The upper end comes from the record's own
    // last bound here, not from tmax.
    if (const auto* nasa = dynamic_cast<const CNASASpecie1*>(&specie)) {
        const double t1 = nasa->GetFirstUpperBound();
        std::vector<Piece> pieces = {NasaPiece(tmin, t1, nasa->GetCoefficients())};
        if (const auto* two = dynamic_cast<const CNASASpecie2*>(&specie)) {
            const double t2 = two->GetSecondUpperBound();
            pieces.push_back(NasaPiece(t1, t2, two->GetSecondCoefficients()));
            if (const auto* three = dynamic_cast<const CNASASpecie3*>(&specie))
                pieces.push_back(
                    NasaPiece(t2, three->GetThirdUpperBound(), three->GetThirdCoefficients()));
        }
        return pieces;
    }
    // A record of another type becomes a single piece. It has no inner boundary, so the jump tests
    // pass over it, while the bounds and Cp/R tests still apply.
    Piece piece;
    piece.tlow = tmin;
    piece.thigh = tmax;
    piece.whole = &specie;
    return {piece};
}

std::string Number(double value, int digits = 3) {
    return FormatGeneral(value, digits);
}

std::string Kelvin(double t) {
    return "at " + FormatGeneral(t, 6) + " K";
}

int Atoms(const Composition& composition) {
    int atoms = 0;
    // Entries of the symbol "E" are left out whatever their count, and so are negative counts,
    // since neither adds an atom to the classical limit. Counts of 2 and 1 for H and O give 3.
    for (const auto& [element, count] : composition)
        if (element->symbol != "E" && count > 0) atoms += count;
    return atoms;
}

std::size_t Index(int ordinal) {
    return static_cast<std::size_t>(ordinal);
}

CheckFinding Finding(const std::string& species, CheckKind kind, CheckSeverity severity,
                     std::string what, std::string where, std::string amount) {
    CheckFinding finding;
    finding.species = species;
    finding.kind = kind;
    finding.severity = severity;
    finding.what = std::move(what);
    finding.where = std::move(where);
    finding.amount = std::move(amount);
    return finding;
}

// Bounds meet within this part of their size: about the thousandth of a kelvin the layouts print
// at the usual temperatures, and far above what reading and converting the numbers may change.
constexpr double kMeetTolerance = 1e-6;

bool Meets(double a, double b) {
    // The tolerance grows with the larger of the two values: 1000 and 1000.0005 meet, as 0.0005 is
    // within 0.001, but 1000 and 1000.01 do not. Two zeros meet as well.
    return std::fabs(a - b) <= kMeetTolerance * std::max(std::fabs(a), std::fabs(b));
}

// Enough significant digits to tell @p a from @p b, at least six.
int DigitsApart(double a, double b) {
    int digits = 6;
    while (digits < 17 && FormatGeneral(a, digits) == FormatGeneral(b, digits)) ++digits;
    // Equal values end the loop at 17 digits, which is enough to tell any two different doubles
    // apart.
    return digits;
}

std::string Range(double tlow, double thigh, int digits = 6) {
    return FormatGeneral(tlow, digits) + "-" + FormatGeneral(thigh, digits);
}

// One record of a name that occurs more than once.
struct Record {
    // Counted from 0; the texts add 1 to it.
    int ordinal = -1;
    int line = 0;  // in the file read, when known
    double tlow = 0.0;
    double thigh = 0.0;
};

std::string Entries(const Record& a, const Record& b, int digits) {
    // Line numbers are used only if both records have one, and are then put in file order, which
    // may differ from ordinal order. Otherwise ordinals 4 and 9 read "entries 5 (...) and 10
    // (...)".
    const Record& earlier = a.ordinal < b.ordinal ? a : b;
    const Record& later = a.ordinal < b.ordinal ? b : a;
    // Lines of the file are what a reader can go and look at.
    if (earlier.line > 0 && later.line > 0) {
        const Record& first = earlier.line < later.line ? earlier : later;
        const Record& second = earlier.line < later.line ? later : earlier;
        return "lines " + std::to_string(first.line) + " (" +
               Range(first.tlow, first.thigh, digits) + " K) and " + std::to_string(second.line) +
               " (" + Range(second.tlow, second.thigh, digits) + " K)";
    }
    return "entries " + std::to_string(earlier.ordinal + 1) + " (" +
           Range(earlier.tlow, earlier.thigh, digits) + " K) and " +
           std::to_string(later.ordinal + 1) + " (" + Range(later.tlow, later.thigh, digits) +
           " K)";
}

using EntryFindings = std::vector<std::vector<CheckFinding>>;

// Records of one spelling. NASA writes a condensed phase as several records over temperature
// ranges that meet at their bounds, which read together as one species: a note. Ranges that
// overlap or leave a gap are faults; a record of a range already given, or of bounds that place it
// nowhere, shadows the other in Chemkin-based codes as any duplicate does.
void RangeFindings(const CSpeciesDBEx& database, const std::vector<int>& ordinals,
                   EntryFindings& byEntry) {
    // The list must hold at least two ordinals, because the second one is read below when the
    // first record cannot be placed. NameFindings calls this only for such lists.
    const std::string& name = database.GetEntry(ordinals.front()).species->GetName();
    auto duplicate = [&](int ordinal, int same) {
        const int line = database.GetEntry(ordinal).line;
        const int sameLine = database.GetEntry(same).line;
        byEntry[Index(ordinal)].push_back(Finding(
            name, CHECK_DUPLICATE, CHECK_FAULT, "Duplicate name",
            line > 0 && sameLine > 0
                ? "line " + std::to_string(line) + ", same name as line " + std::to_string(sameLine)
                : "same name as " + name + " (entry " + std::to_string(same + 1) + ")",
            "in Chemkin-based codes this later record shadows the earlier"));
    };
    std::vector<Record> placed;
    for (int ordinal : ordinals) {
        Record record;
        record.ordinal = ordinal;
        record.line = database.GetEntry(ordinal).line;
        database.GetEntry(ordinal).species->GetTemperatureRange(record.tlow, record.thigh);
        // A NaN bound fails these comparisons, so such a record is reported along with reversed,
        // non-positive and infinite ranges. It names the first record as its double, or the second
        // when it is itself the first.
        if (record.tlow > 0 && record.tlow < record.thigh && std::isfinite(record.thigh))
            placed.push_back(record);
        else
            duplicate(ordinal, ordinal == ordinals.front() ? ordinals[1] : ordinals.front());
    }
    // In the file they may stand in any order; sorted, equal ranges stand together, the earliest
    // record first.
    std::sort(placed.begin(), placed.end(), [](const Record& a, const Record& b) {
        // The bounds are compared exactly rather than with Meets: closeness within a tolerance
        // does not carry over from one pair to the next, and std::sort needs an ordering that is
        // consistent throughout.
        if (a.tlow != b.tlow) return a.tlow < b.tlow;
        return a.thigh != b.thigh ? a.thigh < b.thigh : a.ordinal < b.ordinal;
    });
    std::vector<Record> pieces;
    for (const Record& record : placed) {
        // Repeated ranges are reported and dropped here, so that the pass below does not report
        // them a second time as overlaps.
        if (!pieces.empty() && Meets(pieces.back().tlow, record.tlow) &&
            Meets(pieces.back().thigh, record.thigh))
            duplicate(record.ordinal, pieces.back().ordinal);
        else
            pieces.push_back(record);
    }
    // With fewer than two distinct ranges left there is nothing to fit together, and the
    // duplicates are already reported.
    if (pieces.size() < 2) return;

    bool adjacent = true;
    // Comparing with the highest reach, not with the neighbour, catches a range that spans several
    // others. For 200-6000, 300-1000 and 1000-6000 the last two meet, yet both overlap the first.
    // The pointer stays valid because pieces no longer grows.
    const Record* reach = &pieces.front();  // the piece that reaches highest so far
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const Record& next = pieces[i];
        if (!Meets(reach->thigh, next.tlow)) {
            adjacent = false;
            const bool overlap = next.tlow < reach->thigh;
            // For 200-1000 and 1200-6000 this gives a gap from 1000 to 1200; for 200-1000 and
            // 800-6000 an overlap from 800 to 1000. The inner minimum keeps the overlap within a
            // next range that ends earlier.
            const double from = overlap ? next.tlow : reach->thigh;
            const double to = overlap ? std::min(reach->thigh, next.thigh) : next.tlow;
            const int digits = DigitsApart(from, to);
            // The fault goes to whichever of the two records has the higher ordinal, which need
            // not be the one with the higher temperatures.
            byEntry[Index(std::max(reach->ordinal, next.ordinal))].push_back(
                Finding(name, CHECK_RANGES, CHECK_FAULT,
                        overlap ? "Ranges of one name overlap" : "Gap between ranges of one name",
                        "between " + FormatGeneral(from, digits) + " and " +
                            FormatGeneral(to, digits) + " K",
                        Entries(*reach, next, digits)));
        }
        if (next.thigh > reach->thigh) reach = &next;
    }
    // A single gap or overlap suppresses the note, since the records then do not read as one
    // species.
    if (!adjacent) return;
    std::string ranges;
    // The note is given once for the whole group, at its lowest ordinal. Ranges 200-1000 and
    // 1000-6000 are listed in order of temperature and summed up as 200-6000 K.
    int first = pieces.front().ordinal;
    for (const Record& piece : pieces) {
        ranges += (ranges.empty() ? "" : ", ") + Range(piece.tlow, piece.thigh);
        first = std::min(first, piece.ordinal);
    }
    byEntry[Index(first)].push_back(
        Finding(name, CHECK_RANGES, CHECK_NOTE,
                std::to_string(pieces.size()) + " records over adjacent ranges", ranges + " K",
                "read as one species over " + Range(pieces.front().tlow, reach->thigh) + " K"));
}

// The entries @p first to @p last, whose names are equal but for case.
void NameFindings(const CSpeciesDBEx& database, int first, int last, EntryFindings& byEntry) {
    std::map<std::string, std::vector<int>> spellings;
    for (int i = first; i <= last; ++i) {
        const std::string& name = database.GetEntry(i).species->GetName();
        // An empty list means that this spelling is new, so each further spelling warns once, at
        // its first entry. With CO, CO and Co at ordinals 4, 5 and 6 only 6 is warned about, and
        // RangeFindings gets 4 and 5.
        std::vector<int>& same = spellings[name];
        // Names that differ in case only (CO and Co) mix up in the codes that ignore case.
        if (same.empty() && i > first) {
            byEntry[Index(i)].push_back(
                Finding(name, CHECK_DUPLICATE, CHECK_WARNING, "Name differs only in case",
                        "same name as " + database.GetEntry(first).species->GetName() + " (entry " +
                            std::to_string(first + 1) + ")",
                        "codes that ignore case take the two for one species"));
        }
        same.push_back(i);
    }
    for (const auto& [name, ordinals] : spellings)
        if (ordinals.size() > 1) RangeFindings(database, ordinals, byEntry);
}

}  // namespace

DatabaseCheck::DatabaseCheck(const CheckThresholds& thresholds) : m_thresholds(thresholds) {}

double DatabaseCheck::ClassicalCpLimit(int atoms) {
    // A count of 0, as Atoms returns for a record of electrons alone, falls under the value for
    // one atom. Three atoms give 3 * 3 - 1.5 = 7.5.
    return atoms <= 1 ? 2.5 : 3.0 * atoms - 1.5;
}

// The findings leave here without ordinal and identifier, which Run fills in; a caller that checks
// one species by itself gets the defaults -1 and null.
std::vector<CheckFinding> DatabaseCheck::CheckSpecie(const CSpecie& specie) const {
    std::vector<CheckFinding> findings;
    auto add = [&](CheckKind kind, CheckSeverity severity, std::string what, std::string where,
                   std::string amount) {
        findings.push_back(Finding(specie.GetName(), kind, severity, std::move(what),
                                   std::move(where), std::move(amount)));
    };
    const std::vector<Piece> pieces = Pieces(specie);

    // Pieces returns at least one piece, so front() is valid. A NaN bound makes a comparison false
    // and thus counts as out of order.
    bool ordered = pieces.front().tlow > 0 && std::isfinite(pieces.front().tlow);
    std::string bounds = FormatGeneral(pieces.front().tlow, 6);
    for (const Piece& piece : pieces) {
        ordered = ordered && piece.thigh > piece.tlow && std::isfinite(piece.thigh);
        bounds += ", " + FormatGeneral(piece.thigh, 6);
    }
    if (!ordered)
        add(CHECK_BOUNDS, CHECK_FAULT, "Temperature bounds out of order", bounds + " K",
            "each bound must be above 0 K and above the one before");

    // Both polynomials are evaluated at the bound they share. This also runs for bounds out of
    // order, as it needs no sampling over a range.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const double t = pieces[i].tlow;
        const Piece& low = pieces[i - 1];
        const Piece& high = pieces[i];
        const double cpLow = low.CpR(t);
        const double dCp = high.CpR(t) - cpLow;
        const double dH = high.HRT(t) - low.HRT(t);
        const double sLow = low.SR(t);
        const double dS = high.SR(t) - sLow;
        // The small term keeps the division defined when Cp/R is 0. With 4.0 below and 4.05 above,
        // 0.05 / 4.0001 is about 0.0125, beyond the default limit of 0.01.
        const double relCp = std::fabs(dCp) / (std::fabs(cpLow) + 1e-4);
        // The denominator keeps the sign of Cp/R, here and in part for S, which is why the tests
        // below take the absolute value again. A Cp/R of 0 gives infinity or NaN, and the negated
        // tests report both.
        const double relH = std::fabs(dH) / cpLow;
        const double relS = std::fabs(dS) / (std::fabs(sLow) + cpLow);
        // Written so that a NaN counts as beyond the limit.
        if (!(relCp <= m_thresholds.cp))
            add(CHECK_CP_JUMP, CHECK_FAULT, "Cp/R jump", Kelvin(t),
                Number(relCp) + " (limit " + Number(m_thresholds.cp) + "), " +
                    Number(PerMoleKelvin(dCp)) + " J/(mol K)");
        if (!(std::fabs(relH) <= m_thresholds.h))
            add(CHECK_H_JUMP, CHECK_FAULT, "H/RT jump", Kelvin(t),
                Number(std::fabs(relH)) + " (limit " + Number(m_thresholds.h) + "), " +
                    Number(EnthalpyKJ(dH, t)) + " kJ/mol");
        if (!(std::fabs(relS) <= m_thresholds.s))
            add(CHECK_S_JUMP, CHECK_FAULT, "S/R jump", Kelvin(t),
                Number(std::fabs(relS)) + " (limit " + Number(m_thresholds.s) + "), " +
                    Number(PerMoleKelvin(dS)) + " J/(mol K)");
    }

    // Sampling needs finite, rising bounds, as the step and the number of samples are computed
    // from them.
    if (ordered) {
        const double range = pieces.back().thigh - pieces.front().tlow;
        // A range of 200 to 6000 K is sampled every kelvin; one of 4 million kelvin gets a step of
        // 2, which bounds the work.
        const double step = std::max(1.0, range / kMaxSamples);
        const bool gas = specie.GetPhase() == PHASE_GAS;
        const int atoms = Atoms(*specie.GetComposition());
        const double limit = ClassicalCpLimit(atoms);
        double lowest = HUGE_VAL, lowestAt = 0, highest = -HUGE_VAL, highestAt = 0;
        bool notANumber = false;
        for (const Piece& piece : pieces) {
            // Rounding up and cutting off at the upper bound makes sure that the bound itself is
            // sampled: 200 to 1000.5 K takes i up to 801, and the last temperature is 1000.5
            // instead of 1001. An inner bound is sampled twice, once with each polynomial.
            const double samples = std::ceil((piece.thigh - piece.tlow) / step);
            for (double i = 0; i <= samples; ++i) {
                const double t = std::min(piece.tlow + i * step, piece.thigh);
                const double cp = piece.CpR(t);
                if (std::isnan(cp) && !notANumber) {
                    notANumber = true;
                    lowestAt = t;
                }
                if (cp < lowest) lowest = cp, lowestAt = t;
                if (cp > highest) highest = cp, highestAt = t;
            }
        }
        if (notANumber)
            add(CHECK_CP_NOT_POSITIVE, CHECK_FAULT, "Cp/R not positive", Kelvin(lowestAt),
                "Cp/R is not a number");
        else if (lowest <= 0)
            add(CHECK_CP_NOT_POSITIVE, CHECK_FAULT, "Cp/R not positive", Kelvin(lowestAt),
                "Cp/R " + Number(lowest) + ", " + Number(PerMoleKelvin(lowest)) + " J/(mol K)");
        // Three atoms have a limit of 7.5, so with the default margin of 1 a warning needs more
        // than 8.5. Other phases are left out, as the limit is that of a gas.
        if (gas && !notANumber && highest > limit + m_thresholds.cpLimitMargin)
            add(CHECK_CP_ABOVE_LIMIT, CHECK_WARNING, "Cp/R above the classical limit",
                Kelvin(highestAt),
                "Cp/R " + Number(highest) + " > " + Number(limit) + " + " +
                    Number(m_thresholds.cpLimitMargin) + " for " + std::to_string(atoms) +
                    (atoms == 1 ? " atom, " : " atoms, ") + Number(PerMoleKelvin(highest)) +
                    " J/(mol K)");
    }

    std::string expected;
    if (FormulaName::Contradicts(specie.GetName(), *specie.GetComposition(), &expected))
        add(CHECK_FORMULA, CHECK_WARNING, "Composition does not fit the name",
            "composition " + FormatComposition(*specie.GetComposition()),
            "the name reads " + expected);
    return findings;
}

std::vector<CheckFinding> DatabaseCheck::Run(const CSpeciesDBEx& database) const {
    const int count = database.GetCount();
    // One list per entry lets the name checks post to any ordinal of a group and still come out in
    // ordinal order, after the findings CheckSpecie made for that entry.
    std::vector<std::vector<CheckFinding>> byEntry(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) byEntry[Index(i)] = CheckSpecie(*database.GetEntry(i).species);
    // Names equal but for case stand next to each other in name order, earlier records first.
    for (int first = 0; first < count;) {
        int last = first;
        database.FindOrdinal(database.GetEntry(first).species->GetName(), &last);
        // The maximum guarantees progress: if the lookup gave an end before first, the loop would
        // otherwise step back or stand still.
        last = std::max(last, first);
        NameFindings(database, first, last, byEntry);
        first = last + 1;
    }
    std::vector<CheckFinding> all;
    for (int i = 0; i < count; ++i) {
        for (CheckFinding& finding : byEntry[Index(i)]) {
            finding.ordinal = i;
            finding.identifier = database.GetEntry(i).identifier;
            all.push_back(std::move(finding));
        }
    }
    // A THERMO ALL section means to hold every species the file declares; without ALL the data
    // may come from a thermo database beside it.
    const TextLoadReport& report = database.GetTextLoadReport();
    // These names have no entry in the database, so their findings keep ordinal -1 and a null
    // identifier. Code that uses a finding to reach its entry must allow for that.
    for (const std::string& name : report.missingThermo)
        all.push_back(Finding(name, CHECK_NO_THERMO, report.thermoAll ? CHECK_FAULT : CHECK_WARNING,
                              "Declared without thermo data", "SPECIES section",
                              report.thermoAll ? "not in the THERMO ALL section"
                                               : "not in the file's THERMO section"));
    return all;
}
