#pragma once

#include <vector>

#include "app/ElementCondition.h"

class CSpecie;

/// @brief Relations of the charge condition.
enum ChargeRelation : int {
    CHARGE_LESS = 0,
    CHARGE_EQUAL = 1,
    CHARGE_NOT_EQUAL = 2,
    CHARGE_GREATER = 3,
};

/// @brief Phase value of the filter that admits liquids and solids.
constexpr int kFilterPhaseCondensed = 3;
/// @brief Phase value of the filter that admits surface species (PHASE_SURFACE).
constexpr int kFilterPhaseSurface = 4;
/// @brief Phase value of the filter that admits species whose phase letter has no phase of its
/// own (IsPhaseLetterCode).
constexpr int kFilterPhaseOther = 5;

/// @brief Which species a species list shows: a charge, a phase and a composition condition,
/// each switched on and off by itself; a species passes when it satisfies every part that is on.
///
/// The settings of a part stay when it is switched off and apply again when it is switched on.
struct SpeciesFilter {
    /// @brief The parts a person switches on and off one by one.
    enum Part { PHASE, COMPOSITION, CHARGE };

    /// The charge condition applies.
    bool chargeOn = false;
    /// A ChargeRelation; any other value admits no species.
    int chargeRelation = CHARGE_EQUAL;
    /// Compared with the species' charge number.
    int chargeValue = 0;
    /// The phase condition applies.
    bool phaseOn = false;
    /// A SpeciePhase code 0 to 2, kFilterPhaseCondensed for liquid or solid, kFilterPhaseSurface
    /// or kFilterPhaseOther.
    int phaseValue = 0;
    /// The composition condition applies.
    bool compositionOn = false;
    /// The species must have exactly as many elements as there are element conditions.
    bool exactMatch = false;
    /// The species may hold only the elements named by the conditions (counts and relations are
    /// then not used).
    bool onlyIncludedElements = false;
    /// No element occurs twice.
    std::vector<ElementCondition> elementConditions;

    /// @brief The switch of @p part.
    bool& On(Part part) {
        return part == PHASE ? phaseOn : part == COMPOSITION ? compositionOn : chargeOn;
    }
    bool On(Part part) const {
        return part == PHASE ? phaseOn : part == COMPOSITION ? compositionOn : chargeOn;
    }

    /// @brief Whether @p species satisfies every part that is on.
    bool passes(const CSpecie& species) const;

    /// @brief Appends a condition unless its element is already listed or missing, or its count
    /// lies outside 1 to 20; false when nothing was added.
    bool AddCondition(const ElementCondition& condition);

    /// @brief The smallest and largest count a condition may have.
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 20;
};
