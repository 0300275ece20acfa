#include "app/DatabaseCheck.h"

#include <algorithm>
#include <cmath>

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
    const CSpecie* whole = nullptr;  // a record of unknown layout, evaluated as a whole
    bool nasa = false;
    ChemkinPolynomial chemkin;
    NasaPolynomial nasaSet;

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
    if (const auto* two = dynamic_cast<const CChemkinSpecie*>(&specie)) {
        const double tc = two->GetCommonTemperature();
        return {ChemkinPiece(tmin, tc, two->GetCoefficients()),
                ChemkinPiece(tc, tmax, two->GetUpperCoefficients())};
    }
    if (const auto* one = dynamic_cast<const CChemkinSpecieLite*>(&specie))
        return {ChemkinPiece(tmin, tmax, one->GetCoefficients())};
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
    for (const auto& [element, count] : composition)
        if (element->symbol != "E" && count > 0) atoms += count;
    return atoms;
}

}  // namespace

DatabaseCheck::DatabaseCheck(const CheckThresholds& thresholds) : m_thresholds(thresholds) {}

double DatabaseCheck::ClassicalCpLimit(int atoms) {
    return atoms <= 1 ? 2.5 : 3.0 * atoms - 1.5;
}

std::vector<CheckFinding> DatabaseCheck::CheckSpecie(const CSpecie& specie) const {
    std::vector<CheckFinding> findings;
    auto add = [&](CheckKind kind, bool fault, std::string what, std::string where,
                   std::string amount) {
        CheckFinding finding;
        finding.species = specie.GetName();
        finding.kind = kind;
        finding.fault = fault;
        finding.what = std::move(what);
        finding.where = std::move(where);
        finding.amount = std::move(amount);
        findings.push_back(std::move(finding));
    };
    const std::vector<Piece> pieces = Pieces(specie);

    bool ordered = pieces.front().tlow > 0 && std::isfinite(pieces.front().tlow);
    std::string bounds = FormatGeneral(pieces.front().tlow, 6);
    for (const Piece& piece : pieces) {
        ordered = ordered && piece.thigh > piece.tlow && std::isfinite(piece.thigh);
        bounds += ", " + FormatGeneral(piece.thigh, 6);
    }
    if (!ordered)
        add(CHECK_BOUNDS, true, "Temperature bounds out of order", bounds + " K",
            "each bound must be above 0 K and above the one before");

    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const double t = pieces[i].tlow;
        const Piece& low = pieces[i - 1];
        const Piece& high = pieces[i];
        const double cpLow = low.CpR(t);
        const double dCp = high.CpR(t) - cpLow;
        const double dH = high.HRT(t) - low.HRT(t);
        const double sLow = low.SR(t);
        const double dS = high.SR(t) - sLow;
        const double relCp = std::fabs(dCp) / (std::fabs(cpLow) + 1e-4);
        const double relH = std::fabs(dH) / cpLow;
        const double relS = std::fabs(dS) / (std::fabs(sLow) + cpLow);
        // Written so that a NaN counts as beyond the limit.
        if (!(relCp <= m_thresholds.cp))
            add(CHECK_CP_JUMP, true, "Cp/R jump", Kelvin(t),
                Number(relCp) + " (limit " + Number(m_thresholds.cp) + "), " +
                    Number(PerMoleKelvin(dCp)) + " J/(mol K)");
        if (!(std::fabs(relH) <= m_thresholds.h))
            add(CHECK_H_JUMP, true, "H/RT jump", Kelvin(t),
                Number(std::fabs(relH)) + " (limit " + Number(m_thresholds.h) + "), " +
                    Number(EnthalpyKJ(dH, t)) + " kJ/mol");
        if (!(std::fabs(relS) <= m_thresholds.s))
            add(CHECK_S_JUMP, true, "S/R jump", Kelvin(t),
                Number(std::fabs(relS)) + " (limit " + Number(m_thresholds.s) + "), " +
                    Number(PerMoleKelvin(dS)) + " J/(mol K)");
    }

    if (ordered) {
        const double range = pieces.back().thigh - pieces.front().tlow;
        const double step = std::max(1.0, range / kMaxSamples);
        const bool gas = specie.GetPhase() == PHASE_GAS;
        const int atoms = Atoms(*specie.GetComposition());
        const double limit = ClassicalCpLimit(atoms);
        double lowest = HUGE_VAL, lowestAt = 0, highest = -HUGE_VAL, highestAt = 0;
        bool notANumber = false;
        for (const Piece& piece : pieces) {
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
            add(CHECK_CP_NOT_POSITIVE, true, "Cp/R not positive", Kelvin(lowestAt),
                "Cp/R is not a number");
        else if (lowest <= 0)
            add(CHECK_CP_NOT_POSITIVE, true, "Cp/R not positive", Kelvin(lowestAt),
                "Cp/R " + Number(lowest) + ", " + Number(PerMoleKelvin(lowest)) + " J/(mol K)");
        if (gas && !notANumber && highest > limit + m_thresholds.cpLimitMargin)
            add(CHECK_CP_ABOVE_LIMIT, false, "Cp/R above the classical limit", Kelvin(highestAt),
                "Cp/R " + Number(highest) + " > " + Number(limit) + " + " +
                    Number(m_thresholds.cpLimitMargin) + " for " + std::to_string(atoms) +
                    (atoms == 1 ? " atom, " : " atoms, ") + Number(PerMoleKelvin(highest)) +
                    " J/(mol K)");
    }

    std::string expected;
    if (FormulaName::Contradicts(specie.GetName(), *specie.GetComposition(), &expected))
        add(CHECK_FORMULA, false, "Composition does not fit the name",
            "composition " + FormatComposition(*specie.GetComposition()),
            "the name reads " + expected);
    return findings;
}

std::vector<CheckFinding> DatabaseCheck::Run(const CSpeciesDBEx& database) const {
    std::vector<CheckFinding> all;
    for (int i = 0; i < database.GetCount(); ++i) {
        const SpeciesEntry& entry = database.GetEntry(i);
        std::vector<CheckFinding> findings = CheckSpecie(*entry.species);
        // Equal names stand next to each other in name order, earlier records first.
        const std::string& name = entry.species->GetName();
        int first = database.FindOrdinal(name, nullptr);
        if (first >= 0 && first < i) {
            // The same spelling is a fault; names that differ in case only (CO and Co) mix up
            // in the codes that ignore case.
            int same = first;
            while (same < i && database.GetEntry(same).species->GetName() != name) ++same;
            const bool exact = same < i;
            if (exact) first = same;
            CheckFinding duplicate;
            duplicate.species = name;
            duplicate.kind = CHECK_DUPLICATE;
            duplicate.fault = exact;
            duplicate.what = exact ? "Duplicate name" : "Name differs only in case";
            duplicate.where = "same name as " + database.GetEntry(first).species->GetName() +
                              " (entry " + std::to_string(first + 1) + ")";
            duplicate.amount = exact
                                   ? "in Chemkin-based codes this later record shadows the earlier"
                                   : "codes that ignore case take the two for one species";
            findings.push_back(std::move(duplicate));
        }
        for (CheckFinding& finding : findings) {
            finding.ordinal = i;
            finding.identifier = entry.identifier;
            all.push_back(std::move(finding));
        }
    }
    return all;
}
