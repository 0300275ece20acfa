#pragma once

#include "species/NASASpecie2.h"

/// @brief A NASA polynomial block with three adjacent temperature intervals.
///
/// The first two intervals live in the fields of CNASASpecie2; the third starts where the second
/// ends. A temperature is evaluated with the lowest interval whose upper bound it does not exceed,
/// and above the second upper bound with the third.
class CNASASpecie3 : public CNASASpecie2 {
public:
    static constexpr unsigned char kMarker = 0xB4;
    static constexpr int kWeight = 1;

    CNASASpecie3() = default;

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

    /// @brief Weight 1 when the block at the stream position is a three-interval NASA record.
    static int Estimate(std::istream& in, std::ostream* log);
    /// @brief The record the last successful Estimate of this class parsed.
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief A record read from one binary record of this class, or null.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    /// @brief The class description text.
    static const std::string& Describe();
    /// @brief A record of fields read from another format; the weight follows from the
    /// composition. Owned by the caller.
    static CNASASpecie3* FromFields(const ParsedNasaBlock& fields);

    /// @brief Upper bound of the third interval, K.
    double GetThirdUpperBound() const { return m_tmax3; }
    /// @brief H(298.15) - H(0) of the third interval as the block states it.
    double GetThirdEnthalpyOffset() const { return m_enthalpyOffset3; }
    /// @brief The ten numbers of the third interval (see NasaPolynomial).
    const double* GetThirdCoefficients() const { return m_third.Coefficients(); }

protected:
    void AssignParsed(const ParsedNasaBlock& block);
    template <class Record, class Fields>
    friend Record* RecordFromFields(const Fields& fields);
    void CopyFields(const CNASASpecie3& other);

    double m_tmax3 = 0.0;
    double m_enthalpyOffset3 = 0.0;
    NasaPolynomial m_third;

private:
    const NasaPolynomial& Interval(double t) const {
        return t <= m_tmax ? m_first : t <= m_tmax2 ? m_second : m_third;
    }
};
