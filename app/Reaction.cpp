/*
 * Keeps the two sides of a reaction and works out balance, equation text and thermodynamic
 * quantities from them anew on each call. Edits let in only finite coefficients above zero, which
 * the later sums rely on. Heat and Gibbs energy share one products-minus-reagents sum over
 * dimensionless species terms and scale it afterwards. ComputeDependences first demands a balanced
 * reaction and a valid grid, then turns the Gibbs energy into Kp and Kc at each temperature.
 */
#include "app/Reaction.h"

#include <cmath>
#include <vector>

#include "app/TemperatureGrid.h"
#include "species/Composition.h"
#include "species/NumberText.h"
#include "species/Specie.h"
#include "species/Units.h"

namespace {

bool ValidCoefficient(double coefficient) {
    // NaN fails the comparison and infinity the second test.
    return coefficient > 0 && std::isfinite(coefficient);
}

// Element totals of one side; the charge total sums the integer part of each entry's
// charge x coefficient.
struct SideBalance {
    std::map<const Element*, double, ElementLess> elements;
    double charge = 0;
};

// Truncation acts on each product before the sum: two entries of charge 1 and coefficient 0.5 add
// 0 to the charge, not 1.
template <class Side>
SideBalance Balance(const Side& side) {
    SideBalance balance;
    for (const auto& [name, entry] : side) {
        // Summed as doubles: the integer parts are exact there, and no int can overflow.
        balance.charge += std::trunc(entry.species->GetCharge() * entry.coefficient);
        // A species without a composition still counts with its charge.
        if (const Composition* composition = entry.species->GetComposition())
            for (const auto& [element, count] : *composition)
                balance.elements[element] += count * entry.coefficient;
    }
    // Electrons of an ion and a free electron can cancel; a zero total is no element at all,
    // else O2+ + E = O2 would count as unbalanced.
    for (auto it = balance.elements.begin(); it != balance.elements.end();)
        it = it->second == 0 ? balance.elements.erase(it) : std::next(it);
    return balance;
}

}  // namespace

REACTION::~REACTION() = default;

bool REACTION::Add(Side& side, const CSpecie& species, double coefficient) {
    if (!ValidCoefficient(coefficient)) return false;
    // Only the address of the record is kept, so a temporary must not be passed in.
    side[species.GetName()] = ReactionEntry{&species, coefficient};
    return true;
}

bool REACTION::Remove(Side& side, const std::string& name) {
    if (name.empty())
        side.clear();
    else
        side.erase(name);
    return true;
}

double REACTION::Coefficient(const Side& side, const std::string& name) {
    const auto found = side.find(name);
    return found == side.end() ? 0 : found->second.coefficient;
}

double REACTION::Sum(const Side& side) {
    double sum = 0;
    for (const auto& [name, entry] : side) sum += entry.coefficient;
    return sum;
}

bool REACTION::AddReagent(const CSpecie& species, double coefficient) {
    return Add(m_reagents, species, coefficient);
}

bool REACTION::AddProduct(const CSpecie& species, double coefficient) {
    return Add(m_products, species, coefficient);
}

double REACTION::GetReagentCoefficient(const std::string& name) const {
    return Coefficient(m_reagents, name);
}

double REACTION::GetProductCoefficient(const std::string& name) const {
    return Coefficient(m_products, name);
}

bool REACTION::RemoveReagent(const std::string& name) {
    return Remove(m_reagents, name);
}

bool REACTION::RemoveProduct(const std::string& name) {
    return Remove(m_products, name);
}

void REACTION::ClearReaction() {
    m_reagents.clear();
    m_products.clear();
}

bool REACTION::SetCoefficient(const std::string& name, double coefficient, bool reagents) {
    Side& side = reagents ? m_reagents : m_products;
    const auto found = side.find(name);
    if (!ValidCoefficient(coefficient) || found == side.end()) return false;
    found->second.coefficient = coefficient;
    return true;
}

double REACTION::SumReagentCoefficients() const {
    return Sum(m_reagents);
}

double REACTION::SumProductCoefficients() const {
    return Sum(m_products);
}

bool REACTION::IsBalanced() const {
    const SideBalance reagents = Balance(m_reagents);
    const SideBalance products = Balance(m_products);
    if (reagents.elements.empty() || products.elements.empty() ||
        reagents.elements.size() != products.elements.size())
        return false;
    // With equal sizes, finding each reagent element among the products proves both sets the same,
    // so no second pass is needed.
    for (const auto& [element, total] : reagents.elements) {
        const auto found = products.elements.find(element);
        if (found == products.elements.end() || found->second != total) return false;
    }
    return reagents.charge == products.charge;
}

std::string REACTION::SideText(const Side& side, const char* emptyText) {
    if (side.empty()) return emptyText;
    std::string text;
    for (const auto& [name, entry] : side) {
        if (!text.empty()) text += '+';
        // A lone byte 0xB7 is not valid UTF-8, so code that shows this text has to convert it from
        // the one-byte code page.
        if (entry.coefficient != 1) text += FormatGeneral(entry.coefficient) + '\xB7';
        text += name;
    }
    return text;
}

std::string REACTION::GetEquationText() const {
    return SideText(m_reagents, "REAGENTS") + " = " + SideText(m_products, "PRODUCTS");
}

// Calls the term once per entry, so an empty side contributes 0. The result belongs to the
// equation as written: doubling all coefficients doubles it.
template <class Term>
double REACTION::Difference(Term term) const {
    double products = 0, reagents = 0;
    for (const auto& [name, entry] : m_products)
        products += entry.coefficient * term(*entry.species);
    for (const auto& [name, entry] : m_reagents)
        reagents += entry.coefficient * term(*entry.species);
    return products - reagents;
}

double REACTION::GetReactionHeat(double t) const {
    // R is per kmol, so one factor of 0.001 gives J/mol and a second gives kJ/mol. At 1000 K a
    // difference of -10 in H/(R T) is about -83.1 kJ/mol.
    return kGasConstant * t * 1e-6 * Difference([t](const CSpecie& s) { return s.GetHRT(t); });
}

double REACTION::GetGibbsEnergy(double t) const {
    return kGasConstant * t * 0.001 *
           Difference([t](const CSpecie& s) { return s.GetHRT(t) - s.GetSR(t); });
}

double REACTION::SafeExp(double x) {
    // The exponential of a double overflows a little above 709.7, so the cap keeps Kp finite.
    // There is no lower limit: a very negative x gives 0, which ComputeDependences handles.
    return std::exp(std::min(x, kExpLimit));
}

bool REACTION::ComputeDependences(double from, double to, double step, bool inverse,
                                  ReactionDependences& out, std::string* error) const {
    if (!IsBalanced()) {
        if (error) *error = "the reaction is not balanced";
        return false;
    }
    std::vector<double> grid;
    if (!TemperatureGrid::Build(from, to, step, inverse, grid, error)) return false;

    // Emptied only after the last refusal. The loop appends, so without this a second call with
    // the same object would pile its points onto the first.
    out = ReactionDependences();
    const double dn = SumProductCoefficients() - SumReagentCoefficients();
    for (double t : grid) {
        const double g = GetGibbsEnergy(t);
        const double rt = kGasConstant * t * 0.001;
        const double exponent = -g / rt;
        // An exponent above 709 is capped here, so lgKp levels off near 307.9.
        const double kp = SafeExp(exponent);
        // Below about -745 the exponential is 0 and its logarithm -inf; the exponent itself
        // still holds the answer.
        const double lgKp = kp > 0 ? std::log10(kp) : exponent / std::log(10.0);
        // The concentration of an ideal gas at standard pressure in mol/m3, about 40.9 at 298.15
        // K. With dn = 0 it has no effect and Kc equals Kp.
        const double factor = kStandardPressure / rt;
        const double kc = kp * std::pow(factor, dn);
        // Kc can overflow or vanish while its logarithm is still finite, so the logarithms are
        // added instead in that case.
        const double lgKc =
            kc > 0 && std::isfinite(kc) ? std::log10(kc) : lgKp + dn * std::log10(factor);
        // The five vectors grow together, so one index means the same temperature in each.
        out.abscissa.push_back(inverse ? 1000 / t : t);
        out.gibbsEnergy.push_back(g);
        out.lgKp.push_back(lgKp);
        out.lgKc.push_back(lgKc);
        out.reactionHeat.push_back(GetReactionHeat(t));
    }
    return true;
}
