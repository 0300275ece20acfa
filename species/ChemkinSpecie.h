#pragma once

#include "species/ChemkinSpecieLite.h"

/// @brief A Chemkin-II block with two intervals: the lower set from Tlow to the common
/// temperature, the upper set from there to Thigh.
///
/// At the common temperature itself the upper set applies.
class CChemkinSpecie : public CChemkinSpecieLite {
public:
    static constexpr unsigned char kMarker = 0xB1;
    static constexpr int kWeight = 28;

    CChemkinSpecie() = default;

    CSpecie* Clone() const override;
    bool Save(std::ostream& out) const override;
    double GetSR(double t) const override { return Interval(t).SR(t); }
    double GetHRT(double t) const override { return Interval(t).HRT(t); }
    double GetCpR(double t) const override { return Interval(t).CpR(t); }
    double GetMinusGRT(double t) const override { return Interval(t).MinusGRT(t); }
    Polynomials GetPolynomials() const override;

    bool LoadBinary(std::istream& in) override;
    std::string FormatText() const override;

    /// @brief Weight 28 when the block at the stream position is a two-interval record.
    static int Estimate(std::istream& in, std::ostream* log);
    /// @brief Estimate with the parsed block handed to @p storage (left alone on no match)
    /// rather than kept for Create: a check of a written block uses it beside a running load.
    static int Parse(std::istream& in, std::ostream* log, ParsedChemkinBlock& storage);
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();
    /// @brief A record of fields read from another format; the weight follows from the
    /// composition. Owned by the caller.
    static CChemkinSpecie* FromFields(const ParsedChemkinBlock& fields);

    double GetCommonTemperature() const { return m_tcommon; }
    const double* GetUpperCoefficients() const { return m_high.Coefficients(); }

private:
    /// @brief The lower interval's fields as the one-interval record takes them, then the
    /// common temperature and the upper set.
    void AssignParsed(const ParsedChemkinBlock& block);
    template <class Record, class Fields>
    friend Record* RecordFromFields(const Fields& fields);

    const ChemkinPolynomial& Interval(double t) const { return t < m_tcommon ? m_low : m_high; }

    double m_tcommon = 0.0;
    ChemkinPolynomial m_high;
};
