// Plug-ins for the tests, one source built several ways (TEST_PLUGIN_KIND):
//   1 complete: claims lines "PLG<TAG> NAME" and "TIE NAME" and makes a species NAME with
//     constant Cp/R 3.5;
//   2 the same, described by its own file name, so that copies of one library are distinct
//     plug-ins (the start-up benchmark);
//   3 throwing: claims "PLG<TAG>" lines and throws from plgCreate; throws from plgEstimate on
//     "EST<TAG>" and from plgLoad on the byte 0xEE;
//   4 description throws;
//   5 three of the four exports only;
//   6 no exports at all;
//   7, 8, 9 complete, but loading them throws, crashes or never ends.
//   TEST_PLUGIN_TYPES, where set, adds a file type for the Open dialog: 1 a plain one, 2 one
//   whose pattern is no extension.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/PluginExports.h"
#include "species/ChemkinPolynomial.h"
#include "species/Specie.h"
#include "species/TextLine.h"

#if TEST_PLUGIN_KIND != 6
namespace {

const std::string kTag = TEST_PLUGIN_TAG;

class TestSpecie : public CSpecie {
public:
    explicit TestSpecie(std::string name) : m_name(std::move(name)) {
        const double a[7] = {3.5, 0, 0, 0, 0, -1000, 4};
        m_poly.SetCoefficients(a);
    }
    CSpecie* Clone() const override { return new TestSpecie(*this); }
    bool Save(std::ostream& out) const override { return !out.fail(); }
    const std::string& GetText() const override { return m_name; }
    const std::string& GetName() const override { return m_name; }
    int GetCharge() const override { return 0; }
    double GetWeight() const override { return 1.0; }
    int GetPhase() const override { return 0; }
    const Composition* GetComposition() const override { return &m_composition; }
    double GetSR(double t) const override { return m_poly.SR(t); }
    double GetHRT(double t) const override { return m_poly.HRT(t); }
    double GetCpR(double t) const override { return m_poly.CpR(t); }
    void GetTemperatureRange(double& tmin, double& tmax) const override {
        tmin = 300;
        tmax = 3000;
    }

private:
    std::string m_name;
    Composition m_composition;
    ChemkinPolynomial m_poly;
};

// The first word of the line at the stream position, the stream left where it was.
[[maybe_unused]] std::string PeekLine(std::istream& in) {
    if (!in.good()) return {};
    const auto position = in.tellg();
    std::string line;
    ReadTextLine(in, line);
    in.clear();
    in.seekg(position);
    return line;
}

[[maybe_unused]] bool Claims(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size() + kTag.size(), prefix + kTag) == 0;
}

}  // namespace
#endif

#if TEST_PLUGIN_KIND != 6
int plgEstimate(std::istream& in, std::ostream* log) {
    const std::string line = PeekLine(in);
    if (TEST_PLUGIN_KIND == 3 && Claims(line, "EST")) throw std::runtime_error("estimate");
    if (log) *log << "Test plug-in " << kTag << " looked.\n";
    return Claims(line, "PLG") || line.compare(0, 4, "TIE ") == 0 ? 40 : 0;
}

CGenericFactory* plgCreate(std::istream& in, int* error, std::ostream*) {
    if (TEST_PLUGIN_KIND == 3) throw std::runtime_error("create");
    std::string line;
    ReadTextLine(in, line);
    if (error) *error = 0;
    const auto blank = line.find(' ');
    return new TestSpecie(blank == std::string::npos ? line : line.substr(blank + 1));
}
#endif

#if TEST_PLUGIN_KIND != 5 && TEST_PLUGIN_KIND != 6
CGenericFactory* plgLoad(std::istream& in, std::ostream*) {
    if (TEST_PLUGIN_KIND == 3 && in.good() && in.peek() == 0xEE) throw std::runtime_error("load");
    return nullptr;
}
#endif

#if TEST_PLUGIN_KIND != 6
const std::string& plgID() {
#if TEST_PLUGIN_KIND == 4
    throw std::runtime_error("description");
#elif TEST_PLUGIN_KIND == 2
    static const std::string text = [] {
        Dl_info info{};
        dladdr(reinterpret_cast<void*>(&plgEstimate), &info);
        const std::string path = info.dli_fname ? info.dli_fname : "";
        return "Bench plug-in " + path.substr(path.rfind('/') + 1);
    }();
    return text;
#else
    static const std::string text = "Test plug-in " + kTag;
    return text;
#endif
}
#endif

#ifdef TEST_PLUGIN_TYPES
const std::string& plgFileTypes() {
    static const std::string types =
        TEST_PLUGIN_TYPES == 1 ? "Test A files (*.tsta)" : "Test B files (*.[b])";
    return types;
}
#endif

#if TEST_PLUGIN_KIND >= 7
namespace {
struct LoadTrouble {
    LoadTrouble() {
        if (TEST_PLUGIN_KIND == 7) throw std::runtime_error("while loading");
        if (TEST_PLUGIN_KIND == 8) ::raise(SIGSEGV);
        for (;;) ::pause();
    }
} g_trouble;
}  // namespace
#endif

#if TEST_PLUGIN_KIND == 6
extern "C" __attribute__((visibility("default"))) int plgNothing() {
    return 0;
}
#endif
