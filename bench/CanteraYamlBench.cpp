// 20,000 two-interval Chemkin species written as Cantera YAML (convert --to yaml after the load),
// read back, and read from their Chemkin text for comparison; a whole Cantera input file (phases,
// species with transport data, reactions) read per species; and the two event parsers the reader
// could stand on, each over the same file with nothing done per event.
#include <benchmark/benchmark.h>
#include <yaml.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "BenchDatabase.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"

#ifdef MORVANE_BENCH_YAML_CPP
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>
#endif

namespace {

constexpr int kSpecies = 20000;

const std::string& ChemkinText() {
    static const std::string text = MakeBenchDatabaseText(kSpecies);
    return text;
}

const CSpeciesDBEx& Database() {
    static CSpeciesDBEx db;
    if (db.GetCount() == 0) {
        MemoryInputStream in(ChemkinText());
        db.LoadFromTextStream(in, "bench.dat", nullptr);
    }
    return db;
}

const std::string& YamlText() {
    static const std::string text = [] {
        std::ostringstream out;
        Database().SaveToStream(out, FORMAT_CANTERA_YAML, nullptr);
        return out.str();
    }();
    return text;
}

// An input file as Cantera's converters write one: the species of the list above with transport
// data, and six reactions per species (gri30.yaml has 325 for 53 species); without the header,
// phases and reactions, the species file of the same entries.
std::string MakeInputFileText(bool whole) {
    const std::string& yaml = YamlText();
    const std::size_t species = yaml.find("species:\n-");
    std::string out;
    if (whole) {
        out = "description: |-\n  made-up mechanism\n\ngenerator: bench\n\n";
        out += "units: {length: cm, time: s, quantity: mol, activation-energy: cal/mol}\n\n";
        out += yaml.substr(0, species);
        out.insert(out.find("  species: ["), "  kinetics: gas\n  transport: mixture-averaged\n");
        out += "\n";
    }
    out += "species:\n";
    std::size_t entry = yaml.find("\n- name:", species);
    while (entry != std::string::npos) {
        const std::size_t next = yaml.find("\n- name:", entry + 1);
        out.append(yaml, entry + 1,
                   (next == std::string::npos ? yaml.size() : next + 1) - entry - 1);
        out +=
            "  transport:\n    model: gas\n    geometry: nonlinear\n    diameter: 3.746\n"
            "    well-depth: 141.4\n    polarizability: 2.6\n    rotational-relaxation: "
            "13.0\n";
        entry = next;
    }
    if (!whole) return out;
    out += "\nreactions:\n";
    char line[160];
    for (int i = 0; i < kSpecies * 6; ++i) {
        std::snprintf(line, sizeof line,
                      "- equation: S%07d + H <=> S%07d + H2  # Reaction %d\n"
                      "  rate-constant: {A: %d.0e+13, b: 0.0, Ea: 1.03e+04}\n",
                      i % kSpecies, (i + 1) % kSpecies, i + 1, i % 9 + 1);
        out += line;
    }
    return out;
}

void BM_WriteYaml20000(benchmark::State& state) {
    const CSpeciesDBEx& db = Database();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        if (db.SaveToStream(out, FORMAT_CANTERA_YAML, nullptr) != 0)
            state.SkipWithError("write failed");
        bytes = out.str().size();
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void ReadYaml(benchmark::State& state, const std::string& yaml) {
    for (auto _ : state) {
        CSpeciesDBEx db;
        if (db.LoadFromYamlText(yaml, "bench.yaml", nullptr) != 0 || db.GetCount() != kSpecies)
            state.SkipWithError("read failed");
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(yaml.size()));
}

void BM_ReadYaml20000(benchmark::State& state) {
    ReadYaml(state, YamlText());
}

// The same file in a layout whose top-level entries cannot be told by their lines (a directive
// first): read event by event throughout.
void BM_ReadYaml20000Whole(benchmark::State& state) {
    ReadYaml(state, "%YAML 1.1\n---\n" + YamlText());
}

// Per species, as the species file of the same entries: the rest of the file is stepped over
// unparsed.
void BM_ReadInputFile20000(benchmark::State& state) {
    static const std::string text = MakeInputFileText(true);
    ReadYaml(state, text);
}

void BM_ReadSpeciesWithTransport20000(benchmark::State& state) {
    static const std::string text = MakeInputFileText(false);
    ReadYaml(state, text);
}

void BM_ReadText20000(benchmark::State& state) {
    const std::string& text = ChemkinText();
    for (auto _ : state) {
        CSpeciesDBEx db;
        MemoryInputStream in(text);
        if (db.LoadFromTextStream(in, "bench.dat", nullptr) != 0 || db.GetCount() != kSpecies)
            state.SkipWithError("read failed");
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_EventsLibyaml(benchmark::State& state) {
    const std::string& yaml = YamlText();
    for (auto _ : state) {
        yaml_parser_t parser;
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.data()),
                                     yaml.size());
        std::size_t events = 0;
        for (bool end = false; !end; ++events) {
            yaml_event_t event;
            if (!yaml_parser_parse(&parser, &event)) {
                state.SkipWithError("parse failed");
                break;
            }
            end = event.type == YAML_STREAM_END_EVENT;
            yaml_event_delete(&event);
        }
        yaml_parser_delete(&parser);
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(yaml.size()));
}

#ifdef MORVANE_BENCH_YAML_CPP
struct NoHandler : YAML::EventHandler {
    std::size_t events = 0;
    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override { ++events; }
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override { ++events; }
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  const std::string&) override {
        ++events;
    }
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        ++events;
    }
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        ++events;
    }
    void OnMapEnd() override {}
};

void BM_EventsYamlCpp(benchmark::State& state) {
    const std::string& yaml = YamlText();
    for (auto _ : state) {
        std::istringstream in(yaml);
        YAML::Parser parser(in);
        NoHandler handler;
        parser.HandleNextDocument(handler);
        benchmark::DoNotOptimize(handler.events);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(yaml.size()));
}
BENCHMARK(BM_EventsYamlCpp)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_WriteYaml20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadText20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadYaml20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadYaml20000Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSpeciesWithTransport20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInputFile20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsLibyaml)->Unit(benchmark::kMillisecond);
