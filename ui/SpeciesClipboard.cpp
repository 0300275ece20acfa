/*
 * Swaps the shared database's content for copies of the given entries, then emits Changed, so
 * listeners already find the new species.
 */
#include "ui/SpeciesClipboard.h"

#include "engine/SpeciesDBEx.h"

CSpeciesClipboard::CSpeciesClipboard(CSpeciesDBEx& species, QObject* parent)
    : QObject(parent), m_species(species) {}

void CSpeciesClipboard::Replace(const std::vector<const SpeciesEntry*>& entries) {
    m_species.Clear();
    for (const SpeciesEntry* entry : entries) m_species.AddCopy(*entry);
    emit Changed();
}

bool CSpeciesClipboard::IsEmpty() const {
    return m_species.GetCount() == 0;
}
