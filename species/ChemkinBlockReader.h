#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "species/ChemkinPolynomial.h"
#include "species/Composition.h"

/// @brief What an estimator parsed from one block, kept for the Create that follows it.
struct ParsedChemkinBlock {
    std::string name;
    std::string comment;
    int phase = 0;
    int charge = 0;
    double tlow = 0.0;
    double thigh = 0.0;
    double tcommon = 0.0;
    Composition composition;
    double lower[ChemkinPolynomial::kCoefficients] = {};
    double upper[ChemkinPolynomial::kCoefficients] = {};
    /// Where the block ends; -1 when the block ran to the end of the stream.
    std::streampos end = -1;
};

/// @brief The four lines of a Chemkin-II block and the column readers both Chemkin classes share.
///
/// A taken line keeps all its characters; its first character from "!#\r\n" is replaced by a NUL,
/// and a field that spans that NUL ends there, as fixed-column readers of these files always did.
class ChemkinBlockReader {
public:
    static constexpr std::size_t kLineWidth = 80;
    static constexpr std::size_t kNameWidth = 18;

    /// @brief Reads the next line of the block into @p line.
    /// @param takeAny take the next line whatever it holds; otherwise skip comment lines and lines
    /// of nothing but blanks, tabs and carriage returns.
    /// Writes "No match: Line is too short." and fails when the stream is not good or the line
    /// has fewer than 80 characters.
    static bool ReadLine(std::istream& in, std::string& line, std::ostream* log, bool takeAny);

    /// @brief The characters of a fixed-column field, ending early at the line's cut.
    static std::string_view Field(const std::string& line, std::size_t offset, std::size_t width);

    /// @brief Reads a 15-column coefficient: blanks become '+', D exponents become E.
    static double Coefficient(const std::string& line, std::size_t offset);

    /// @brief Lower set: line 3 columns 31-75, line 4 columns 1-60.
    static void ReadLowerSet(const std::string& line3, const std::string& line4, double* a);
    /// @brief Upper set: line 2 columns 1-75, line 3 columns 1-30.
    static void ReadUpperSet(const std::string& line2, const std::string& line3, double* a);
    static double Sum(const double* a);

    /// @brief True when the first character of a name is a letter, '(' or '*'.
    static bool StartsLikeName(char c);
    /// @brief Columns 1-18 up to the first blank.
    static std::string_view Name(const std::string& line1);
    /// @brief True when every character of @p name is a 7-bit character.
    static bool IsValidName(std::string_view name);

    /// @brief Line 1 as both Chemkin classes read it: the line number in column 80, the first
    /// character of the name, the phase letter and the three temperatures, into @p block.
    /// @param badPhase the class's own reason for a phase letter it does not know.
    /// @return null, or the reason for refusing the block.
    static const char* ReadHeader(const std::string& line1, ParsedChemkinBlock& block,
                                  const char* badPhase);
    /// @brief The name of line 1 into @p block; null, or the reason for refusing the block.
    static const char* ReadName(const std::string& line1, ParsedChemkinBlock& block);

    /// @brief Reads the five element fields of line 1; returns the electron counts seen, first
    /// to last, through @p onElectron.
    template <typename OnElectron>
    static void ReadElements(const std::string& line1, Composition& composition,
                             OnElectron onElectron);

    /// @brief Phase code of a phase letter (either case), or -1.
    static int PhaseOfLetter(char letter);

    /// @brief One coefficient as written: sign, digit, point, eight digits, E, sign, two digits.
    /// A three-digit exponent gives up one mantissa digit so the field stays 15 columns.
    static std::string FormatCoefficient(double value);

    /// @brief Writes the four lines of a block; the last line has no line end.
    static std::string FormatBlock(const std::string& name, const std::string& comment, int phase,
                                   double tmin, double tmax, double tcommon,
                                   const Composition& composition, const double* lower,
                                   const double* upper);
};

template <typename OnElectron>
void ChemkinBlockReader::ReadElements(const std::string& line1, Composition& composition,
                                      OnElectron onElectron) {
    static constexpr std::size_t kOffsets[] = {24, 29, 34, 39, 73};
    for (std::size_t offset : kOffsets) {
        bool electron = false;
        const int count = AddElementField(composition, Field(line1, offset, 2),
                                          Field(line1, offset + 2, 3), &electron);
        if (electron) onElectron(count);
    }
}
