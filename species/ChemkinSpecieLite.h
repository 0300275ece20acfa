#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "species/ChemkinBlockReader.h"
#include "species/ChemkinPolynomial.h"
#include "species/MemoryFault.h"
#include "species/PolynomialRecord.h"
#include "species/RecordFromFields.h"
#include "species/Specie.h"
#include "species/TextCache.h"

struct ParsedChemkinBlock;

/// @brief A Chemkin-II block of which only one polynomial applies: its common temperature lies
/// at or beyond one end of [Tlow, Thigh].
///
/// Evaluated with that one set over the whole range. The text writer puts the set in the lower
/// place with the common temperature equal to Thigh, which reads back into this class.
class CChemkinSpecieLite : public CSpecie, public IPolynomialRecord {
public:
    static constexpr unsigned char kMarker = 0xB0;
    static constexpr int kWeight = 21;

    CChemkinSpecieLite() = default;

    CSpecie* Clone() const override;
    bool Save(std::ostream& out) const override;
    const std::string& GetText() const override;
    std::string MakeText() const override;
    const std::string& GetName() const override { return m_name; }
    const std::string& GetCompositionText() const override;
    std::string GetComment() const override { return m_comment; }
    int GetCharge() const override { return m_charge; }
    double GetWeight() const override { return m_weight; }
    int GetPhase() const override { return m_phase; }
    const Composition* GetComposition() const override { return &m_composition; }
    double GetSR(double t) const override { return m_low.SR(t); }
    double GetHRT(double t) const override { return m_low.HRT(t); }
    double GetCpR(double t) const override { return m_low.CpR(t); }
    double GetMinusGRT(double t) const override { return m_low.MinusGRT(t); }
    void GetTemperatureRange(double& tmin, double& tmax) const override;
    Polynomials GetPolynomials() const override;

    /// @brief Reads one binary record (marker included); on failure the stream is rewound.
    virtual bool LoadBinary(std::istream& in);
    /// @brief The record in its text layout, made from its fields.
    virtual std::string FormatText() const;

    /// @brief Weight 21 when the block at the stream position is a one-interval record.
    static int Estimate(std::istream& in, std::ostream* log);
    /// @brief Estimate with the parsed block handed to @p storage (left alone on no match)
    /// rather than kept for Create: a check of a written block uses it beside a running load.
    static int Parse(std::istream& in, std::ostream* log, ParsedChemkinBlock& storage);
    /// @brief The record the last successful Estimate of this class parsed.
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();
    /// @brief A record of fields read from another format (the lower set is the one interval);
    /// the weight follows from the composition. Owned by the caller.
    static CChemkinSpecieLite* FromFields(const ParsedChemkinBlock& fields);

    /// @brief The coefficient set a1..a7 of the only interval.
    const double* GetCoefficients() const { return m_low.Coefficients(); }

protected:
    /// @brief The binary Load shared by both Chemkin classes.
    template <class Record>
    static CGenericFactory* LoadRecord(std::istream& in, std::ostream* log);

    /// @brief Reads the record body after its own marker check; used by the derived record too.
    bool ReadLiteRecord(std::istream& in);
    void WriteLiteRecord(std::ostream& out) const;
    void CopyLiteFields(const CChemkinSpecieLite& other);
    /// @brief Takes the fields an estimator parsed; the weight follows from the composition.
    void AssignParsed(const ParsedChemkinBlock& block);
    template <class Record, class Fields>
    friend Record* RecordFromFields(const Fields& fields);

    double m_tmin = 0.0;
    double m_tmax = 0.0;
    std::string m_name;
    std::string m_comment;
    TextCache m_compositionText;
    TextCache m_text;
    int m_charge = 0;
    int m_phase = PHASE_GAS;
    double m_weight = 0.0;
    Composition m_composition;
    ChemkinPolynomial m_low;
};

template <class Record>
CGenericFactory* CChemkinSpecieLite::LoadRecord(std::istream& in, std::ostream* log) {
    try {
        if (!in.good()) {
            if (log) *log << "Unable to read data from the stream\n";
            return nullptr;
        }
        if (in.peek() != Record::kMarker) return nullptr;
        auto record = std::make_unique<Record>();
        if (!record->LoadBinary(in)) {
            if (log) *log << "Unable to read data from the stream\n";
            return nullptr;
        }
        return record.release();
    } catch (const std::exception&) {
        NoteMemoryFailure(log);
        return nullptr;
    }
}
