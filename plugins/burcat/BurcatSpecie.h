#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "species/ChemkinPolynomial.h"
#include "species/PolynomialRecord.h"
#include "species/Specie.h"
#include "species/TextCache.h"

struct BurcatBlock;

/// @brief A species of Burcat's database: two Chemkin-II intervals meeting at 1000 K, a name that
/// may hold blanks, and the block's own four lines as its text.
class CBurcatSpecie : public CSpecie, public IPolynomialRecord {
public:
    static constexpr unsigned char kMarker = 0xC5;
    /// @brief Above the Chemkin-II classes, of which the one-interval one would also take many of
    /// these blocks (reading the molecular weight as a common temperature below Tlow).
    static constexpr int kWeight = 30;

    CSpecie* Clone() const override;
    bool Save(std::ostream& out) const override;
    const std::string& GetText() const override { return m_text; }
    const std::string& GetName() const override { return m_name; }
    const std::string& GetCompositionText() const override;
    std::string GetComment() const override { return m_comment; }
    int GetCharge() const override { return m_charge; }
    double GetWeight() const override { return m_weight; }
    int GetPhase() const override { return m_phase; }
    const Composition* GetComposition() const override { return &m_composition; }
    double GetSR(double t) const override { return Interval(t).SR(t); }
    double GetHRT(double t) const override { return Interval(t).HRT(t); }
    double GetCpR(double t) const override { return Interval(t).CpR(t); }
    double GetMinusGRT(double t) const override { return Interval(t).MinusGRT(t); }
    void GetTemperatureRange(double& tmin, double& tmax) const override;
    /// @brief The sets that serve the record's range: both, split at 1000 K, only when the range
    /// straddles it.
    Polynomials GetPolynomials() const override;

    /// @brief Weight 30 when the block at the stream position is a Burcat block.
    static int Estimate(std::istream& in, std::ostream* log);
    /// @brief The record the last successful Estimate parsed.
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();

    const double* GetLowerCoefficients() const { return m_low.Coefficients(); }
    const double* GetUpperCoefficients() const { return m_high.Coefficients(); }

private:
    /// @brief The set that serves @p t: below 1000 K the lower one, else the upper one; a record
    /// of one interval (the other set all zero) has its one set serve every temperature.
    const ChemkinPolynomial& Interval(double t) const {
        if (m_only != BOTH) return m_only == LOW_ONLY ? m_low : m_high;
        return t < kCommonTemperature ? m_low : m_high;
    }
    /// @brief Finds the one non-zero set of a one-interval record.
    void FindOnlyInterval();
    void Assign(const BurcatBlock& block);
    bool LoadBinary(std::istream& in);

    static constexpr double kCommonTemperature = 1000.0;

    std::string m_name;
    std::string m_comment;
    std::string m_text;
    TextCache m_compositionText;
    int m_charge = 0;
    double m_weight = 0.0;
    int m_phase = 0;
    double m_tmin = 0.0;
    double m_tmax = 0.0;
    Composition m_composition;
    ChemkinPolynomial m_low;
    ChemkinPolynomial m_high;
    enum OnlyInterval { BOTH, LOW_ONLY, HIGH_ONLY } m_only = BOTH;
};
