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
    /// The common temperature runs on into columns 74-78, the fifth element field, as many
    /// writers put "1000.000" there: that field then holds no element.
    bool commonTemperatureSpills = false;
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
    /// @param consumed when given, the number of lines read (those skipped and the one taken) is
    /// added to it.
    /// Writes "No match: Line is too short." and fails when the stream is not good or the line
    /// has fewer than 80 characters.
    static bool ReadLine(std::istream& in, std::string& line, std::ostream* log, bool takeAny,
                         int* consumed = nullptr);

    /// @brief The characters of a fixed-column field, ending early at the line's cut.
    static std::string_view Field(const std::string& line, std::size_t offset, std::size_t width);

    /// @brief Reads a 15-column coefficient: blanks become '+', D exponents become E.
    static double Coefficient(const std::string& line, std::size_t offset);

    /// @brief Lower set: line 3 columns 31-75, line 4 columns 1-60.
    static void ReadLowerSet(const std::string& line3, const std::string& line4, double* a);
    /// @brief Upper set: line 2 columns 1-75, line 3 columns 1-30.
    static void ReadUpperSet(const std::string& line2, const std::string& line3, double* a);
    /// @brief The lower set (@p upper false) or the upper set of lines 2 to 4 (@p lines), each
    /// field holding one number and nothing else.
    /// @return empty, or why a field cannot be read, with the block's line (1 to 4) it stands on
    /// in @p badLine.
    static std::string ReadSetStrictly(const std::string* const lines[3], bool upper, double* a,
                                       int& badLine);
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

    /// @brief Reads the five element fields of line 1 into @p composition, each field an element
    /// symbol (either case, left- or right-aligned) and a whole count, or blank.
    /// @return empty, or why the fields cannot be read faithfully (a count wider than its field,
    /// an unknown symbol, an element named twice); @p unknownSymbol then gets an unknown symbol.
    static std::string ReadElements(const std::string& line1, Composition& composition,
                                    std::string* unknownSymbol, bool skipFifth = false);

    /// @brief True when line 1 ends in '&' after column 80: the composition goes on, in free
    /// form, on the lines that follow it.
    static bool ContinuesComposition(const std::string& line1);
    /// @brief Reads the lines of an extended composition (element symbols and counts separated by
    /// blanks; a line ending in '&' goes on to the next) and adds them to @p composition.
    /// @param lines gets the number of lines read.
    /// @return empty, or why they cannot be read faithfully (@p badLine: which of them, from 0).
    static std::string ReadExtendedComposition(std::istream& in, Composition& composition,
                                               int& lines, int& badLine,
                                               std::string* unknownSymbol);
    /// @brief What ReadBody found that refuses the block, and where.
    struct BodyFault {
        /// Why the composition cannot be read faithfully; empty when it can.
        std::string reason;
        /// An unknown element symbol met, for the message.
        std::string symbol;
        /// The line of the fault, counted in lines read from the block's start.
        int line = 0;
        /// Lines read from the block's start to each of lines 2, 3 and 4.
        int at[3] = {};
    };
    /// @brief The composition of line 1 (with its extended lines) and lines 2-4 of a block, for
    /// every Chemkin-II class: a fault of the composition refuses the block only once the block
    /// shows the four numbered lines of the layout, so it is kept in @p fault for the caller.
    /// @return null when the lines were read and numbered; "" when a line could not be read (the
    /// reason is in the log already); else why the block is not of the layout.
    static const char* ReadBody(std::istream& in, const std::string& line1,
                                std::string* const lines[3], ParsedChemkinBlock& block,
                                std::ostream* log, BodyFault& fault);
    /// @brief The charge of a composition: its electron count.
    static int ChargeOf(const Composition& composition);

    /// @brief Notes a refused block (BlockFault) at the @p index-th line read from @p start.
    static void NoteFault(std::istream& in, std::streampos start, int index, std::string reason,
                          std::string symbol);

    /// @brief Phase code of a phase letter (either case): G, L, S, C and I have their own, any
    /// other letter is kept as its own code (SpeciePhase); -1 for anything but a letter.
    static int PhaseOfLetter(char letter);
    /// @brief The letter that writes a phase code, or 0 for a code no letter stands for.
    static char PhaseLetter(int phase);

    /// @brief One coefficient as written: sign, digit, point, eight digits, E, sign, two digits.
    /// A three-digit exponent gives up one mantissa digit so the field stays 15 columns.
    static std::string FormatCoefficient(double value);

    /// @brief Writes the four lines of a block; the last line has no line end.
    static std::string FormatBlock(const std::string& name, const std::string& comment, int phase,
                                   double tmin, double tmax, double tcommon,
                                   const Composition& composition, const double* lower,
                                   const double* upper);
};
