#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "species/Composition.h"
#include "species/NasaPolynomial.h"

/// @brief Most intervals a NASA record class holds.
constexpr int kMaxNasaIntervals = 3;

/// @brief One temperature interval of a NASA block: its upper bound, its H(298.15)-H(0) value
/// and its ten numbers (see NasaPolynomial).
struct NasaIntervalFields {
    double tmax = 0.0;
    double enthalpyOffset = 0.0;
    double set[NasaPolynomial::kSetSize] = {};
};

/// @brief What an estimator parsed from one NASA block, kept for the Create that follows it.
struct ParsedNasaBlock {
    std::string name;
    std::string comment;
    std::string identification;
    int phase = 0;
    int charge = 0;
    Composition composition;
    double heatOfFormation = 0.0;
    /// Lower bound of the first interval; each later interval starts where the one before ends.
    double tmin = 0.0;
    NasaIntervalFields intervals[kMaxNasaIntervals];
    /// Where the block ends; -1 when the block ran to the end of the stream.
    std::streampos end = -1;
};

/// @brief Reader and writer of the NASA polynomial block (nine numbers per interval) that the
/// one-, two- and three-interval records share.
///
/// A block is a name line, a line with the interval count, identification code, five element
/// fields, phase, declared weight and heat of formation, then three 80-column lines per interval,
/// lowest interval first.
class NasaBlockReader {
public:
    static constexpr std::size_t kLineWidth = 80;
    static constexpr std::size_t kNameWidth = 24;

    /// @brief Parses the block at the stream position as one of @p intervals intervals (1 to
    /// kMaxNasaIntervals).
    ///
    /// Writes exactly one verdict line to @p log ("Match found." or the reason for rejecting the
    /// block) and leaves the stream where and as it found it. On a match @p storage receives the
    /// block, end position included; otherwise @p storage is left alone.
    static bool Estimate(std::istream& in, std::ostream* log, int intervals,
                         ParsedNasaBlock& storage);

    /// @brief The name line and the line of counts, composition, phase and weights; the second
    /// line carries a line end, the first interval follows directly.
    static std::string FormatHeader(const std::string& name, const std::string& comment,
                                    const std::string& identification,
                                    const Composition& composition, int phase, double weight,
                                    double heatOfFormation);

    /// @brief The three lines of one interval; the last line has no line end.
    static std::string FormatInterval(double tmin, double tmax, double enthalpyOffset,
                                      const double* set);

    /// @brief Writes @p intervals as the interval count of a formatted block.
    static void SetIntervalCount(std::string& text, int intervals);

    /// @brief One coefficient as written: 16 columns, a blank or minus sign, ten significant
    /// digits, E, sign and two exponent digits. A three-digit exponent gives up one mantissa digit.
    static std::string FormatCoefficient(double value);

private:
    static bool Parse(std::istream& in, int intervals, ParsedNasaBlock& block, std::ostream* log);
    static bool ParseHeader(std::istream& in, int intervals, ParsedNasaBlock& block,
                            std::ostream* log);
    static bool ParseInterval(std::istream& in, int intervals, int index, ParsedNasaBlock& block,
                              std::ostream* log);
};
