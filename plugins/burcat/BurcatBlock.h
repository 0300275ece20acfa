#pragma once

#include <iosfwd>
#include <string>

#include "species/ChemkinPolynomial.h"
#include "species/Composition.h"

/// @brief One block of Burcat's database, as its four lines give it.
///
/// Line 1: name in columns 1-18 (blanks inside belong to it), a date or source code in 19-24,
/// four element fields of 2 + 3 columns in 25-44 whose counts mostly carry a decimal point
/// ("C  1.", older entries "C   1"), the phase in 45, Tlow and Thigh in 46-55 and 56-65, an
/// optional source letter and the molecular weight in 66-79, "1" in 80. Lines 2-4 hold the upper
/// and lower coefficient sets as a two-interval Chemkin-II block does; the last field of line 4
/// is H(298)/R, kept in the text. A phase valid over one range that does not straddle 1000 K
/// (a melt, a crystal form) has one of the two sets all zero: the other serves the whole range.
///
/// What tells such a block from a Chemkin-II block, whose columns 66-73 hold the common
/// temperature: counts with a decimal point, which Chemkin-II never writes; or, for counts
/// without one, a weight in 66-79 that is the composition's and could not be a common
/// temperature (outside Tlow-Thigh, or written past column 73).
struct BurcatBlock {
    static constexpr double kCommonTemperature = 1000.0;
    /// @brief The molecular weight stated and the one of the composition differ by at most this
    /// fraction when the weight is what tells the block from a Chemkin-II one.
    static constexpr double kWeightTolerance = 0.01;

    std::string name;
    std::string comment;
    int phase = 0;
    int charge = 0;
    double tlow = 0.0;
    double thigh = 0.0;
    double statedWeight = 0.0;
    Composition composition;
    double lower[ChemkinPolynomial::kCoefficients] = {};
    double upper[ChemkinPolynomial::kCoefficients] = {};
    /// @brief The four lines as read, joined by line feeds.
    std::string text;
    /// @brief Set when the counts carry decimal points but the weight stated is not the
    /// composition's (a misprint): the block is read, with a warning.
    bool weightMisprinted = false;

    /// @brief Reads the block at the stream position; on a mismatch writes "No match: " and the
    /// reason to @p log and returns false. Leaves the stream after the block's last line (or
    /// wherever reading stopped): callers rewind.
    bool Read(std::istream& in, std::ostream* log);
};
