#pragma once

#include "species/NASASpecie1.h"

/// @brief A NASA polynomial block with two adjacent temperature intervals.
///
/// The first interval lives in the fields of CNASASpecie1; the second starts where the first
/// ends. A temperature at or below the first upper bound is evaluated with the first interval.
class CNASASpecie2 : public CNASASpecie1 {
public:
    static constexpr unsigned char kMarker = 0xB3;
    static constexpr int kWeight = 1;

    CNASASpecie2() = default;

    CSpecie* Clone() const override;
    bool Save(std::ostream& out) const override;
    double GetSR(double t) const override { return Interval(t).SR(t); }
    double GetHRT(double t) const override { return Interval(t).HRT(t); }
    double GetCpR(double t) const override { return Interval(t).CpR(t); }
    double GetMinusGRT(double t) const override { return Interval(t).MinusGRT(t); }
    void GetTemperatureRange(double& tmin, double& tmax) const override;
    Polynomials GetPolynomials() const override;

    bool LoadBinary(std::istream& in) override;
    std::string FormatText() const override;

    /// @brief Weight 1 when the block at the stream position is a two-interval NASA record.
    static int Estimate(std::istream& in, std::ostream* log);
    /// @brief The record the last successful Estimate of this class parsed.
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief A record read from one binary record of this class, or null.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    /// @brief The class description text.
    static const std::string& Describe();
    /// @brief A record of fields read from another format; the weight follows from the
    /// composition. Owned by the caller.
    static CNASASpecie2* FromFields(const ParsedNasaBlock& fields);

    /// @brief Upper bound of the second interval, K.
    double GetSecondUpperBound() const { return m_tmax2; }
    /// @brief H(298.15) - H(0) of the second interval as the block states it.
    double GetSecondEnthalpyOffset() const { return m_enthalpyOffset2; }
    /// @brief The ten numbers of the second interval (see NasaPolynomial).
    const double* GetSecondCoefficients() const { return m_second.Coefficients(); }

protected:
    void AssignParsed(const ParsedNasaBlock& block);
    template <class Record, class Fields>
    friend Record* RecordFromFields(const Fields& fields);
    void CopyFields(const CNASASpecie2& other);
    /// @brief The two-interval record, markers included; the three-interval record embeds it.
    void WriteRecord(std::ostream& out) const;

    double m_tmax2 = 0.0;
    double m_enthalpyOffset2 = 0.0;
    NasaPolynomial m_second;

private:
    const NasaPolynomial& Interval(double t) const { return t <= m_tmax ? m_first : m_second; }
};
