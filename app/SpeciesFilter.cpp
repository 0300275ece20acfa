/*
 * Decides whether a species passes by asking one helper per part that is on, stopping at the first
 * that fails. Charge and phase compare single numbers; composition either looks up each element
 * condition in the species or, with onlyIncludedElements, checks the species' elements against the
 * conditions. AddCondition keeps each element to one condition, which the size comparison of
 * exactMatch relies on.
 */
#include "app/SpeciesFilter.h"

#include <algorithm>

#include "species/Specie.h"
#include "species/SpeciePhase.h"

namespace {

bool ChargeHolds(const SpeciesFilter& filter, int charge) {
    switch (filter.chargeRelation) {
        case CHARGE_LESS:
            return charge < filter.chargeValue;
        case CHARGE_EQUAL:
            return charge == filter.chargeValue;
        case CHARGE_NOT_EQUAL:
            return charge != filter.chargeValue;
        case CHARGE_GREATER:
            return charge > filter.chargeValue;
        default:
            return false;
    }
}

bool PhaseHolds(const SpeciesFilter& filter, int phase) {
    // A record whose own phase is Condensed does not count as liquid or solid.
    if (filter.phaseValue == kFilterPhaseCondensed)
        return phase == PHASE_LIQUID || phase == PHASE_SOLID;
    if (filter.phaseValue == kFilterPhaseOther) return IsPhaseLetterCode(phase);
    // kFilterPhaseSurface needs no branch of its own: like the codes 0 to 2 it is compared
    // directly.
    return phase == filter.phaseValue;
}

bool NamesElement(const SpeciesFilter& filter, const Element* element) {
    // Elements are the same when neither sorts before the other; the pointers themselves are not
    // compared.
    ElementLess less;
    return std::any_of(filter.elementConditions.begin(), filter.elementConditions.end(),
                       [&](const ElementCondition& c) {
                           return c.element && !less(c.element, element) &&
                                  !less(element, c.element);
                       });
}

bool ConditionHolds(const ElementCondition& condition, const Composition& composition) {
    if (!condition.element) return false;
    const auto found = composition.find(condition.element);
    if (found == composition.end()) return false;
    switch (condition.relation) {
        case ELEMENT_EQUAL:
            return found->second == condition.count;
        case ELEMENT_EQUAL_OR_GREATER:
            return found->second >= condition.count;
        default:
            return false;
    }
}

bool CompositionHolds(const SpeciesFilter& filter, const Composition& composition) {
    // Conditions on C and H give a size of 2, so a species of C, H and O (size 3) fails here
    // before its counts are looked at.
    if (filter.exactMatch && composition.size() != filter.elementConditions.size()) return false;
    // With C and H named, a species of H alone passes although it holds no C, and so does an empty
    // composition.
    if (filter.onlyIncludedElements)
        return std::all_of(composition.begin(), composition.end(),
                           [&](const auto& item) { return NamesElement(filter, item.first); });
    return std::all_of(filter.elementConditions.begin(), filter.elementConditions.end(),
                       [&](const ElementCondition& c) { return ConditionHolds(c, composition); });
}

}  // namespace

bool SpeciesFilter::passes(const CSpecie& species) const {
    if (chargeOn && !ChargeHolds(*this, species.GetCharge())) return false;
    if (phaseOn && !PhaseHolds(*this, species.GetPhase())) return false;
    if (compositionOn) {
        // A species without a composition is judged as one of no elements, so it fails any
        // condition that must be found in it.
        static const Composition kEmpty;
        const Composition* composition = species.GetComposition();
        if (!CompositionHolds(*this, composition ? *composition : kEmpty)) return false;
    }
    return true;
}

bool SpeciesFilter::AddCondition(const ElementCondition& condition) {
    // The null test must come first, since NamesElement hands the element on to ElementLess.
    if (!condition.element || condition.count < kMinCount || condition.count > kMaxCount)
        return false;
    if (NamesElement(*this, condition.element)) return false;
    elementConditions.push_back(condition);
    return true;
}
