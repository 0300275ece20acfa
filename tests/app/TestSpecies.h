#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/SpeciesDBEx.h"
#include "species/ElementTable.h"
#include "species/Specie.h"
#include "species/SpeciePhase.h"

// A species record whose name, phase, charge and composition are free and whose dimensionless
// functions are constants: expected values follow by hand, and names no reader would accept
// ("..", "a/b") can be tried.
class FakeSpecie : public CSpecie {
public:
    FakeSpecie(std::string name, std::initializer_list<std::pair<const char*, int>> elements,
               int phase = PHASE_GAS, int charge = 0)
        : m_name(std::move(name)), m_phase(phase), m_charge(charge) {
        for (const auto& [symbol, count] : elements)
            m_composition.emplace(FindElement(symbol), count);
    }

    // Cp/R, H/(R T) and S/R at every temperature.
    FakeSpecie& Functions(double cpR, double hRT, double sR) {
        m_cpR = cpR;
        m_hRT = hRT;
        m_sR = sR;
        return *this;
    }

    CSpecie* Clone() const override { return new FakeSpecie(*this); }
    bool Save(std::ostream&) const override { return false; }
    const std::string& GetText() const override { return m_text; }
    const std::string& GetName() const override { return m_name; }
    int GetCharge() const override { return m_charge; }
    double GetWeight() const override { return MolecularWeight(m_composition); }
    int GetPhase() const override { return m_phase; }
    const Composition* GetComposition() const override { return &m_composition; }
    double GetSR(double) const override { return m_sR; }
    double GetHRT(double) const override { return m_hRT; }
    double GetCpR(double) const override { return m_cpR; }
    void GetTemperatureRange(double& tmin, double& tmax) const override {
        tmin = 300;
        tmax = 5000;
    }

private:
    std::string m_name;
    std::string m_text;
    int m_phase;
    int m_charge;
    Composition m_composition;
    double m_cpR = 3.5, m_hRT = 0, m_sR = 20;
};

// Entries owning fake species, as a species list hands its rows to the export.
class Rows {
public:
    Rows& Add(const FakeSpecie& species) {
        auto entry = std::make_unique<SpeciesEntry>();
        entry->species.reset(species.Clone());
        m_entries.push_back(std::move(entry));
        return *this;
    }
    std::vector<const SpeciesEntry*> Pointers() const {
        std::vector<const SpeciesEntry*> rows;
        for (const auto& entry : m_entries) rows.push_back(entry.get());
        return rows;
    }

private:
    std::vector<std::unique_ptr<SpeciesEntry>> m_entries;
};

// A folder of its own under the temporary directory, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag)
        : m_path(std::filesystem::temp_directory_path() /
                 ("morvane-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the files directly inside @p folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
