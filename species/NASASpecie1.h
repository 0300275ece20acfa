#pragma once

#include <exception>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "species/MemoryFault.h"
#include "species/NasaBlockReader.h"
#include "species/NasaPolynomial.h"
#include "species/PolynomialRecord.h"
#include "species/RecordFromFields.h"
#include "species/Specie.h"
#include "species/TextCache.h"
#include "species/TextLine.h"

/// @brief A NASA polynomial block (nine numbers per interval, powers -2 to 4 of T) with one
/// temperature interval.
///
/// Base of the two- and three-interval records, which keep their first interval in the fields of
/// this class and reuse its reader, text writer and binary record.
class CNASASpecie1 : public CSpecie, public IPolynomialRecord {
public:
    static constexpr unsigned char kMarker = 0xB2;
    static constexpr int kWeight = 1;

    CNASASpecie1() = default;

    CSpecie* Clone() const override;
    bool Save(std::ostream& out) const override;
    const std::string& GetText() const override;
    std::string MakeText() const override;
    const std::string& GetName() const override { return m_name; }
    const std::string& GetCompositionText() const override;
    /// @brief The identification code, "; " and the comment.
    std::string GetComment() const override;
    int GetCharge() const override { return m_charge; }
    double GetWeight() const override { return m_weight; }
    int GetPhase() const override { return m_phase; }
    const Composition* GetComposition() const override { return &m_composition; }
    double GetSR(double t) const override { return m_first.SR(t); }
    double GetHRT(double t) const override { return m_first.HRT(t); }
    double GetCpR(double t) const override { return m_first.CpR(t); }
    double GetMinusGRT(double t) const override { return m_first.MinusGRT(t); }
    void GetTemperatureRange(double& tmin, double& tmax) const override;
    Polynomials GetPolynomials() const override;

    /// @brief Reads one binary record (marker included); on failure the stream stays where the
    /// failure happened.
    virtual bool LoadBinary(std::istream& in);
    /// @brief The record in its text layout, made from its fields.
    virtual std::string FormatText() const;

    /// @brief Weight 1 when the block at the stream position is a one-interval NASA record.
    static int Estimate(std::istream& in, std::ostream* log);
    /// @brief The record the last successful Estimate of this class parsed.
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief A record read from one binary record of this class, or null.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    /// @brief The class description text.
    static const std::string& Describe();
    /// @brief A record of fields read from another format; the weight follows from the
    /// composition. Owned by the caller.
    static CNASASpecie1* FromFields(const ParsedNasaBlock& fields);

    /// @brief The identification code (reference and date) of the record.
    const std::string& GetIdentification() const { return m_identification; }
    /// @brief The comment of the name line, without the identification code.
    const std::string& GetLineComment() const { return m_comment; }
    /// @brief The heat of formation as the block states it; no computation uses it.
    double GetHeatOfFormation() const { return m_heatOfFormation; }
    /// @brief H(298.15) - H(0) of the first interval as the block states it.
    double GetEnthalpyOffset() const { return m_enthalpyOffset; }
    /// @brief The ten numbers of the first interval (see NasaPolynomial).
    const double* GetCoefficients() const { return m_first.Coefficients(); }
    /// @brief Upper bound of the first interval.
    double GetFirstUpperBound() const { return m_tmax; }

protected:
    /// @brief The binary Load shared by the three NASA classes.
    template <class Record>
    static CGenericFactory* LoadRecord(std::istream& in, std::ostream* log);
    /// @brief The Create shared by the NASA classes: a record of what the estimator parsed.
    template <class Record>
    static CGenericFactory* CreateRecord(std::istream& in, int* error, std::ostream* log,
                                         const ParsedNasaBlock& parsed);

    /// @brief Takes the fields an estimator parsed; the weight follows from the composition.
    void AssignParsed(const ParsedNasaBlock& block);
    template <class Record, class Fields>
    friend Record* RecordFromFields(const Fields& fields);
    void CopyFields(const CNASASpecie1& other);
    /// @brief The nine coefficients of a set, without the number between a7 and b1 that no
    /// formula reads.
    static std::vector<double> NineOf(const NasaPolynomial& set);
    /// @brief The one-interval record, markers included; the longer records embed it.
    void WriteRecord(std::ostream& out) const;

    std::string m_name;
    std::string m_comment;
    std::string m_identification;
    TextCache m_compositionText;
    TextCache m_text;
    int m_phase = PHASE_GAS;
    int m_charge = 0;
    double m_weight = 0.0;
    double m_heatOfFormation = 0.0;
    Composition m_composition;
    double m_tmin = 0.0;
    double m_tmax = 0.0;
    double m_enthalpyOffset = 0.0;
    NasaPolynomial m_first;
};

template <class Record>
CGenericFactory* CNASASpecie1::CreateRecord(std::istream& in, int* error, std::ostream* log,
                                            const ParsedNasaBlock& parsed) {
    try {
        CGenericFactory* specie = RecordFromFields<Record>(parsed);
        SeekBlockEnd(in, parsed.end);
        if (error) *error = 0;
        return specie;
    } catch (const std::exception&) {
        NoteMemoryFailure(log);
        return nullptr;
    }
}

template <class Record>
CGenericFactory* CNASASpecie1::LoadRecord(std::istream& in, std::ostream* log) {
    try {
        if (!in.good() || in.peek() != Record::kMarker) {
            if (log) *log << "No match\n";
            return nullptr;
        }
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
