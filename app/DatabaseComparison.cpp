/*
 * Makes two one-way passes that add the names the other database lacks to the same rows and
 * difference database, which SaveDifference then writes out.
 */
#include "app/DatabaseComparison.h"

void DatabaseComparison::AddMissing(const CSpeciesDBEx& from, const CSpeciesDBEx& other,
                                    bool fromIsFirst) {
    for (int i = 0; i < from.GetCount(); ++i) {
        const SpeciesEntry& entry = from.GetEntry(i);
        const std::string& name = entry.species->GetName();
        if (other.FindSpecie(name)) continue;
        m_rows.push_back(ComparisonRow{name, fromIsFirst});
        m_difference.Add(*entry.species, entry.Source());
    }
}

void DatabaseComparison::Compare(const CSpeciesDBEx& first, const CSpeciesDBEx& second) {
    // The passes only append, so without clearing both, results of an earlier comparison would
    // remain.
    m_rows.clear();
    m_difference.Clear();
    AddMissing(first, second, true);
    AddMissing(second, first, false);
}

int DatabaseComparison::SaveDifference(const std::string& path, std::ostream* log) {
    return m_difference.SaveToFile(path, FORMAT_THERMO_TEXT, log);
}
