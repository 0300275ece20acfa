#include "app/ValueComparison.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "engine/SpeciesDBEx.h"
#include "species/Specie.h"
#include "species/Units.h"
#include "species/UpperCaseLess.h"

namespace {

constexpr double kMaxGridPoints = 1e6;

struct Record {
    const SpeciesEntry* entry;
    std::string label;
};

// A's and B's records in name order, a name held more than once labelled with its place. Names
// that differ in case only ("CO" and cobalt's "Co" in NASA's tables) are told apart by their
// spelling already.
std::vector<Record> Records(const CSpeciesDBEx& db) {
    std::map<std::string_view, int> counts;
    for (int i = 0; i < db.GetCount(); ++i) ++counts[db.GetEntry(i).species->GetName()];
    std::map<std::string_view, int> seen;
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(db.GetCount()));
    for (int i = 0; i < db.GetCount(); ++i) {
        const SpeciesEntry& entry = db.GetEntry(i);
        const std::string& name = entry.species->GetName();
        std::string label = name;
        if (counts[name] > 1) label += "#" + std::to_string(++seen[name]);
        records.push_back({&entry, std::move(label)});
    }
    return records;
}

bool SameName(const Record& a, const Record& b) {
    const UpperCaseLess less;
    const std::string& x = a.entry->species->GetName();
    const std::string& y = b.entry->species->GetName();
    return !less(x, y) && !less(y, x);
}

// Composition and phase as one key; records without a composition have none.
std::string FormulaKey(const CSpecie& species) {
    const Composition* composition = species.GetComposition();
    if (!composition || composition->empty()) return {};
    return FormatComposition(*composition) + '\x01' + std::to_string(species.GetPhase());
}

// The largest |value| seen so far, the first temperature of equal ones.
void Widen(ValueDeviation& deviation, double value, double t) {
    if (!(std::fabs(value) <= std::fabs(deviation.value))) {
        if (std::isnan(value)) return;
        deviation.value = value;
        deviation.temperature = t;
    }
}

}  // namespace

bool ValueComparison::CommonRange(const CSpecie& a, const CSpecie& b, double& tmin,
                                  double& tmax) const {
    double aMin = 0, aMax = 0, bMin = 0, bMax = 0;
    a.GetTemperatureRange(aMin, aMax);
    b.GetTemperatureRange(bMin, bMax);
    const double low = std::max(aMin, bMin), high = std::min(aMax, bMax);
    // Ranges that only touch (NASA's condensed phases over adjacent ranges) share no values.
    if (!(low < high)) return false;
    tmin = std::max(low, m_options.from);
    tmax = std::min(high, m_options.to);
    return tmin <= tmax && std::isfinite(tmin) && std::isfinite(tmax);
}

void ValueComparison::Evaluate(const CSpecie& a, const CSpecie& b, ValueComparisonRow& row) const {
    const double none = std::numeric_limits<double>::quiet_NaN();
    row.cp = row.h = row.s = row.g = ValueDeviation();
    row.relativeCp = -1.0;
    row.common = CommonRange(a, b, row.tmin, row.tmax);
    if (!row.common) {
        // Records of disjoint ranges describe different things: no number stands for both.
        row.tmin = row.tmax = row.h298 = row.s298 = none;
        return;
    }
    const double t298 = kStandardTemperature;
    row.h298 = EnthalpyKJ(b.GetHRT(t298) - a.GetHRT(t298), t298);
    row.s298 = PerMoleKelvin(b.GetSR(t298) - a.GetSR(t298));
    double relative = 0.0;
    auto at = [&](double t) {
        const double cpA = a.GetCpR(t), cpB = b.GetCpR(t);
        const double dCp = cpB - cpA;
        Widen(row.cp, PerMoleKelvin(dCp), t);
        Widen(row.h, EnthalpyKJ(b.GetHRT(t) - a.GetHRT(t), t), t);
        Widen(row.s, PerMoleKelvin(b.GetSR(t) - a.GetSR(t)), t);
        // G/(R T) is minus the records' -G/(R T).
        Widen(row.g, -EnthalpyKJ(b.GetMinusGRT(t) - a.GetMinusGRT(t), t), t);
        const double scale = std::fabs(cpA);
        relative = std::max(relative, std::fabs(dCp) / (scale > 1e-12 ? scale : 1e-12));
    };
    // Both ends and every whole kelvin between them; a range no database really has (a record
    // to 10^9 K) is walked in steps of whole kelvins that keep the work bounded.
    const double step = std::max(1.0, std::ceil((row.tmax - row.tmin) / kMaxGridPoints));
    at(row.tmin);
    for (double t = std::floor(row.tmin) + step; t < row.tmax; t += step) at(t);
    if (row.tmax > row.tmin) at(row.tmax);
    row.relativeCp = relative;
}

std::vector<ValueComparisonRow> ValueComparison::Compare(const CSpeciesDBEx& a,
                                                         const CSpeciesDBEx& b) const {
    const std::vector<Record> recordsA = Records(a), recordsB = Records(b);
    std::vector<ValueComparisonRow> rows;
    auto add = [&](const Record& x, const Record& y) {
        ValueComparisonRow row;
        row.entryA = x.entry;
        row.entryB = y.entry;
        row.nameA = x.label;
        row.nameB = y.label;
        Evaluate(*x.entry->species, *y.entry->species, row);
        rows.push_back(std::move(row));
    };
    if (m_options.match == MATCH_NAME) {
        std::map<std::string_view, std::vector<const Record*>, UpperCaseLess> byName;
        for (const Record& y : recordsB) byName[y.entry->species->GetName()].push_back(&y);
        for (const Record& x : recordsA) {
            const auto found = byName.find(x.entry->species->GetName());
            if (found == byName.end()) continue;
            // A name spelt alike wins over its other cases: GRI-Mech's CO is NASA's CO, not Co.
            const std::string& name = x.entry->species->GetName();
            const bool alike =
                std::any_of(found->second.begin(), found->second.end(),
                            [&](const Record* y) { return y->entry->species->GetName() == name; });
            for (const Record* y : found->second)
                if (!alike || y->entry->species->GetName() == name) add(x, *y);
        }
        return rows;
    }
    std::map<std::string, std::vector<const Record*>> groupA, groupB;
    for (const Record& x : recordsA)
        if (std::string key = FormulaKey(*x.entry->species); !key.empty())
            groupA[key].push_back(&x);
    for (const Record& y : recordsB)
        if (std::string key = FormulaKey(*y.entry->species); !key.empty())
            groupB[key].push_back(&y);
    for (const Record& x : recordsA) {
        const std::string key = FormulaKey(*x.entry->species);
        const auto found = key.empty() ? groupB.end() : groupB.find(key);
        if (found == groupB.end()) continue;
        const std::vector<const Record*>& partners = found->second;
        // A name that both sides hold pairs with itself only; the other names of the group meet
        // every partner that is not taken so.
        bool named = false;
        for (const Record* y : partners)
            if (SameName(x, *y)) {
                add(x, *y);
                named = true;
            }
        if (named) continue;
        const std::vector<const Record*>& own = groupA[key];
        for (const Record* y : partners) {
            const bool taken = std::any_of(own.begin(), own.end(),
                                           [&](const Record* z) { return SameName(*z, *y); });
            if (!taken) add(x, *y);
        }
    }
    return rows;
}

double ValueComparison::Value(const CSpecie& species, ValueQuantity quantity, double t) {
    switch (quantity) {
        case QUANTITY_CP:
            return PerMoleKelvin(species.GetCpR(t));
        case QUANTITY_H:
            return EnthalpyKJ(species.GetHRT(t), t);
        case QUANTITY_S:
            return PerMoleKelvin(species.GetSR(t));
        case QUANTITY_G:
            return -EnthalpyKJ(species.GetMinusGRT(t), t);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void ValueComparison::SortByRelativeCp(std::vector<ValueComparisonRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ValueComparisonRow& x, const ValueComparisonRow& y) {
                         return x.relativeCp > y.relativeCp;
                     });
}
