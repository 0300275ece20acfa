/*
 * Connects the generic object factory to species: it registers the built-in classes, then creates
 * or loads objects through the factory and hands on only those that are a CSpecie. CreateSpecie
 * and LoadSpecie both register first, so a caller need not do so, and both narrow their result
 * through AsSpecie. The caller owns the object returned.
 */
#include "engine/SpecieFactory.h"

#include <memory>

#include "engine/EngineCodes.h"
#include "engine/ThermoBlockDetector.h"
#include "species/ChemkinSpecie.h"
#include "species/ChemkinSpecieLite.h"
#include "species/GenericFactory.h"
#include "species/NASASpecie1.h"
#include "species/NASASpecie2.h"
#include "species/NASASpecie3.h"

namespace {

// T needs no common base here, only the four static functions with the signatures RegisterClass
// takes.
template <class T>
void Register() {
    CGenericFactory::RegisterClass(T::Estimate, T::Create, T::Load, T::Describe);
}

// Takes ownership of object: one of another class is deleted on return, and release hands a
// matching one to the caller.
CSpecie* AsSpecie(CGenericFactory* object, int* error, std::ostream* log) {
    std::unique_ptr<CGenericFactory> owned(object);
    auto* specie = dynamic_cast<CSpecie*>(object);
    if (!specie) {
        const int code = CGenericFactory::ReportError(ERR_NOT_A_SPECIE, log);
        if (error) *error = code;
        return nullptr;
    }
    owned.release();
    return specie;
}

}  // namespace

// The flag is read and set under the engine lock, so first calls from two threads register the
// classes once. The lock is recursive, so a thread already holding it may call this.
void RegisterSpecieClasses() {
    std::lock_guard<std::recursive_mutex> lock(CGenericFactory::EngineLock());
    static bool done = false;
    if (done) return;
    done = true;
    CGenericFactory::RegisterError(
        ERR_NOT_A_SPECIE, "CSpecie: The returned object is not derived from class CSpecie");
    Register<ThermoBlockDetector>();
    Register<CChemkinSpecieLite>();
    Register<CChemkinSpecie>();
    Register<CNASASpecie1>();
    Register<CNASASpecie2>();
    Register<CNASASpecie3>();
}

CSpecie* CreateSpecie(std::istream& in, int* error, std::ostream* log) {
    RegisterSpecieClasses();
    // The caller's value goes in as well as out, so *error must be initialised before the call.
    int code = error ? *error : 0;
    CGenericFactory* object = CGenericFactory::CreateObject(in, &code, log);
    if (error) *error = code;
    if (code != 0) {
        delete object;
        return nullptr;
    }
    // Null with code 0 is no failure: a detector such as MechanismSectionDetector steps over text
    // and produces no object.
    if (!object) return nullptr;
    CSpecie* specie = AsSpecie(object, error, log);
    if (specie && log) *log << "\tSpecie name: \"" << specie->GetName() << "\"\n";
    return specie;
}

CSpecie* LoadSpecie(std::istream& in, std::ostream* log) {
    RegisterSpecieClasses();
    CGenericFactory* object = CGenericFactory::LoadObject(in, log);
    if (!object) return nullptr;
    // With no error pointer to fill, an object of the wrong class shows only in the log; the
    // caller just gets null.
    return AsSpecie(object, nullptr, log);
}

const std::string& DescribeSpecie(const CSpecie& specie) {
    // Most derived classes first: each record class derives from the one with fewer intervals.
    if (dynamic_cast<const CChemkinSpecie*>(&specie)) return CChemkinSpecie::Describe();
    if (dynamic_cast<const CChemkinSpecieLite*>(&specie)) return CChemkinSpecieLite::Describe();
    if (dynamic_cast<const CNASASpecie3*>(&specie)) return CNASASpecie3::Describe();
    if (dynamic_cast<const CNASASpecie2*>(&specie)) return CNASASpecie2::Describe();
    if (dynamic_cast<const CNASASpecie1*>(&specie)) return CNASASpecie1::Describe();
    if (const std::string* plugin = CGenericFactory::DescribePluginObject(specie)) return *plugin;
    // Static because the function returns a reference, which must outlive the call.
    static const std::string other = "Specie (plug-in class)";
    return other;
}
