#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "species/Composition.h"
#include "species/GenericFactory.h"
#include "species/SpeciePhase.h"

/// @brief Abstract record of one chemical species and its dimensionless thermodynamic functions.
///
/// All functions take the temperature in kelvin. Outside [Tmin, Tmax] the nearest interval's
/// polynomial is extrapolated. A record never changes after creation except that its two text
/// caches fill on first request.
class CSpecie : public CGenericFactory {
public:
    ~CSpecie() override;

    /// @brief Records come from the arena of the load that makes them, when one is open on the
    /// thread (RecordArena), else from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* record) noexcept;

    /// @brief A new record of the same class with every field copied; owned by the caller.
    virtual CSpecie* Clone() const = 0;
    /// @brief Writes the binary record; false as soon as the stream has failed.
    virtual bool Save(std::ostream& out) const = 0;
    /// @brief The record in its own text layout (built on first request).
    virtual const std::string& GetText() const = 0;
    /// @brief The same text as GetText, made for the caller and not kept in the cache when the
    /// cache is empty: a writer of a whole database would otherwise leave every record holding
    /// its text.
    virtual std::string MakeText() const;
    virtual const std::string& GetName() const = 0;
    /// @brief The formula text (empty for records without one).
    virtual const std::string& GetCompositionText() const;
    virtual std::string GetComment() const;
    virtual int GetCharge() const = 0;
    /// @brief Molecular weight, g/mol.
    virtual double GetWeight() const = 0;
    /// @brief A SpeciePhase code.
    virtual int GetPhase() const = 0;
    /// @brief The element counts; the record keeps ownership.
    virtual const Composition* GetComposition() const = 0;
    /// @brief S/R
    virtual double GetSR(double t) const = 0;
    /// @brief H/(R T)
    virtual double GetHRT(double t) const = 0;
    /// @brief Cp/R
    virtual double GetCpR(double t) const = 0;
    /// @brief -G/(R T) = S/R - H/(R T)
    virtual double GetMinusGRT(double t) const;
    /// @brief U/(R T) = H/(R T) - 1
    virtual double GetURT(double t) const;
    virtual void GetTemperatureRange(double& tmin, double& tmax) const = 0;
};
