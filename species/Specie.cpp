/*
 * Gives record classes their inherited defaults: storage through RecordArena, empty formula text
 * and comment, and two functions computed from GetSR and GetHRT.
 */
#include "species/Specie.h"

#include "species/RecordArena.h"

CSpecie::~CSpecie() = default;

void* CSpecie::operator new(std::size_t size) {
    return RecordArena::Allocate(size);
}

void CSpecie::operator delete(void* record) noexcept {
    RecordArena::Free(record);
}

const std::string& CSpecie::GetCompositionText() const {
    // Static, since the caller receives a reference that must outlive this call.
    static const std::string empty;
    return empty;
}

std::string CSpecie::MakeText() const {
    return GetText();
}

std::string CSpecie::GetComment() const {
    return std::string();
}

double CSpecie::GetMinusGRT(double t) const {
    return GetSR(t) - GetHRT(t);
}

double CSpecie::GetURT(double t) const {
    return GetHRT(t) - 1.0;
}
