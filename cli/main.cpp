// morvane-cli: the headless companion of the viewer.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "species/ChemkinSpecie.h"
#include "species/ChemkinSpecieLite.h"
#include "species/NumberText.h"
#include "species/TextLine.h"
#include "species/Units.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: morvane-cli eval FILE\n"
           "Prints every Chemkin-II species of FILE with Cp, H and S at 298.15 K.\n";
}

// Reads every Chemkin-II block of a file, stepping over lines that start no block.
std::vector<std::unique_ptr<CSpecie>> ReadChemkinFile(std::istream& in) {
    std::vector<std::unique_ptr<CSpecie>> species;
    std::string line;
    while (in.good()) {
        int error = 0;
        CGenericFactory* object = nullptr;
        if (CChemkinSpecie::Estimate(in, nullptr) > 0)
            object = CChemkinSpecie::Create(in, &error, nullptr);
        else if (CChemkinSpecieLite::Estimate(in, nullptr) > 0)
            object = CChemkinSpecieLite::Create(in, &error, nullptr);
        if (auto* specie = dynamic_cast<CSpecie*>(object))
            species.emplace_back(specie);
        else if (!ReadTextLine(in, line))
            break;
    }
    return species;
}

int Eval(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "morvane-cli: cannot open " << path << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    const auto species = ReadChemkinFile(in);
    const double t = kStandardTemperature;
    std::cout << PadRight("Species", 18) << PadLeft("Cp [J/(mol K)]", 16)
              << PadLeft("H [kJ/mol]", 14) << PadLeft("S [J/(mol K)]", 16) << '\n';
    for (const auto& s : species) {
        std::cout << PadRight(s->GetName(), 18)
                  << PadLeft(FormatGeneral(PerMoleKelvin(s->GetCpR(t)), 6), 16)
                  << PadLeft(FormatGeneral(EnthalpyKJ(s->GetHRT(t), t), 6), 14)
                  << PadLeft(FormatGeneral(PerMoleKelvin(s->GetSR(t)), 6), 16) << '\n';
    }
    std::cout << species.size() << " species at " << t << " K\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        PrintUsage(std::cout);
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "eval") != 0) {
        PrintUsage(std::cerr);
        return 2;
    }
    return Eval(argv[2]);
}
