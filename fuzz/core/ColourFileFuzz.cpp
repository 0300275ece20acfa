// Any bytes as a species colour file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/SpeciesColourFile.h"

// Whatever Read returns is written out again, so both directions run on the same bytes. Nothing is
// compared: a crash or an escaping exception is what fails the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto contents = SpeciesColourFile::Read(in);
    std::vector<std::pair<std::string, std::uint32_t>> records(contents.colours.begin(),
                                                               contents.colours.end());
    std::ostringstream out;
    SpeciesColourFile::Write(out, records);
    return 0;
}
