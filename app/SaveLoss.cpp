/*
 * Works out whether a save would destroy data the target file holds now and words the question to
 * put to the user. Describe returns an empty string when there is nothing to ask. A target to be
 * written as Chemkin input is judged by its first two lines, through HoldsOnlyNames; for the other
 * formats what counts is whether the target is the file the database was read from.
 */
#include "app/SaveLoss.h"

#include <filesystem>
#include <fstream>

#include "engine/DatabaseFileLoader.h"
#include "engine/SpeciesDBEx.h"

namespace fs = std::filesystem;

namespace {

const char kBannerStart[] = "!This file was created by application Movrane";

std::string Line(std::istream& in) {
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string Species(int count) {
    return std::to_string(count) + " species";
}

}  // namespace

bool SaveLoss::HoldsOnlyNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as holding data, so Describe asks rather than stays
    // silent.
    if (!in) return false;
    if (in.peek() == std::ifstream::traits_type::eof()) return true;
    // The left call runs first, so the right one reads the second line; rfind from position 0
    // tests just the start of the banner line.
    return Line(in).rfind(kBannerStart, 0) == 0 && Line(in) == "ELEMENTS";
}

std::string SaveLoss::Describe(const Save& save) {
    std::error_code error;
    if (!fs::is_regular_file(save.target, error) || fs::file_size(save.target, error) == 0)
        return std::string();
    if (save.format == FORMAT_CHEMKIN_INPUT) {
        if (HoldsOnlyNames(save.target)) return std::string();
        return save.target +
               " holds data that a Chemkin input file does not keep.\n\nA Chemkin input file "
               "lists only the names of the elements and species: the thermodynamic data of the " +
               Species(save.saved) + " are not written, and what the file holds now is lost.\n\n" +
               "Replace it with the names only?";
    }
    // The files are compared, not the spelling of their paths, so a link to the source counts as
    // the source.
    if (save.source.empty() || !fs::equivalent(save.target, save.source, error))
        return std::string();
    std::string lost;
    // With 40 of 53 species saved, the text says that the other 13 are lost.
    if (save.saved < save.total)
        lost += "Only " + Species(save.saved) + " of the " + std::to_string(save.total) +
                " it holds are saved: the other " + std::to_string(save.total - save.saved) +
                " are lost.\n";
    if (save.format == FORMAT_CANTERA_YAML && save.sourceFormat != DatabaseFileLoader::kCanteraYaml)
        lost +=
            "A Cantera YAML file keeps each species' name, phase, composition and polynomials, "
            "but not its layout or the text of its record, and leaves out species whose layout "
            "has no Cantera thermo model and species of a name it holds already.\n";
    if (lost.empty()) return std::string();
    return save.target + " is the file this database was read from.\n\n" + lost +
           "\nReplace it all the same?";
}
