// The functions by which the viewer and morvane-cli find the Burcat species class.
#include "BurcatSpecie.h"
#include "engine/PluginExports.h"

int plgEstimate(std::istream& in, std::ostream* log) {
    return CBurcatSpecie::Estimate(in, log);
}

CGenericFactory* plgCreate(std::istream& in, int* error, std::ostream* log) {
    return CBurcatSpecie::Create(in, error, log);
}

CGenericFactory* plgLoad(std::istream& in, std::ostream* log) {
    return CBurcatSpecie::Load(in, log);
}

const std::string& plgID() {
    return CBurcatSpecie::Describe();
}

const std::string& plgFileTypes() {
    static const std::string types = "Burcat's database (*.thr)";
    return types;
}
