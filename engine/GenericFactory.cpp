// The loading engine: the class-level operations of CGenericFactory.
#include <algorithm>
#include <istream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/BinaryBlockDetector.h"
#include "engine/CommentDetector.h"
#include "engine/DatabaseCodes.h"
#include "engine/EndOfDataDetector.h"
#include "engine/EngineCodes.h"
#include "engine/ErrorRegistry.h"
#include "engine/FactoryClass.h"
#include "engine/MechanismSectionDetector.h"
#include "engine/TextLoadReport.h"
#include "species/BlockFault.h"
#include "species/GenericFactory.h"
#include "species/MemoryFault.h"
#include "species/TextLine.h"
#include "species/UpperCaseLess.h"

std::atomic<int> CGenericFactory::LogMode{LOG_NORMAL};
std::atomic<bool> CGenericFactory::SkipUnrecognisedLines{false};

namespace {

// Set by a class, or by the engine itself, when an allocation failed during the current request.
std::atomic<bool> g_memoryFailed{false};

std::vector<FactoryClass>& Registry() {
    static std::vector<FactoryClass> registry;
    return registry;
}

// How many entries at the front of the registry are plug-in classes.
std::size_t g_pluginClasses = 0;

// The log of the request in progress, for the warnings of the class that builds its object; set
// under the engine lock.
std::ostream* g_requestLog = nullptr;

// The plug-in class behind each run-time type a plug-in made, so that its objects are described
// as the plug-in describes its class. Its own lock: the user interface asks while a load runs.
struct PluginTypes {
    std::mutex mutex;
    std::map<std::type_index, DescribeFunction> describe;
};
PluginTypes& MadeByPlugins() {
    static PluginTypes types;
    return types;
}

void NoteMaker(const CGenericFactory& object, const FactoryClass& cls) {
    const auto& registry = Registry();
    if (&cls < registry.data() || &cls >= registry.data() + g_pluginClasses) return;
    PluginTypes& types = MadeByPlugins();
    std::lock_guard<std::mutex> lock(types.mutex);
    types.describe.emplace(std::type_index(typeid(object)), cls.Describe);
}

}  // namespace

void RegisterEngineCodes() {
    static std::once_flag once;
    std::call_once(once, [] {
        const std::pair<int, const char*> codes[] = {
            {1000, "CGenericFactory: No compatible data found in the stream"},
            {1001, "CGenericFactory: Invalid argument specified"},
            {1002, "CGenericFactory: Ambiguity detected"},
            {1003, "CGenericFactory: Load failed"},
            {1004, "CGenericFactory: End of data"},
            {1005, "CGenericFactory: Provided stream is binary."},
            {1006, "CGenericFactory: User function exception"},
            {1007,
             "CGenericFactory: At least one warning has been detected. See log file for detailes"},
            {1008,
             "CGenericFactory: Provided stream seems to be binary. Terminating smart loading."},
        };
        for (const auto& [code, text] : codes) CGenericFactory::RegisterError(code, text);
        CGenericFactory::RegisterError(DB_MEMORY_FAULT, kMemoryFaultText);
    });
}

namespace {

// The engine's detectors join the registry on the first object request, after whatever plug-ins
// and species classes registered before.
void RegisterEngineClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineCodes();
    CGenericFactory::RegisterClass(CommentDetector::Estimate, CommentDetector::Create,
                                   CommentDetector::Load, CommentDetector::Describe);
    CGenericFactory::RegisterClass(MechanismSectionDetector::Estimate,
                                   MechanismSectionDetector::Create, MechanismSectionDetector::Load,
                                   MechanismSectionDetector::Describe);
    CGenericFactory::RegisterClass(EndOfDataDetector::Estimate, EndOfDataDetector::Create,
                                   EndOfDataDetector::Load, EndOfDataDetector::Describe);
    CGenericFactory::RegisterClass(BinaryBlockDetector::Estimate, BinaryBlockDetector::Create,
                                   BinaryBlockDetector::Load, BinaryBlockDetector::Describe);
}

// True when the line just read at @p start opens what looks like a block of four numbered lines:
// 1 in column 80, and the next lines that are neither blank nor comments 2, 3 and 4 there. The
// stream is left where it was.
bool BeginsNumberedBlock(std::istream& in, const std::string& line) {
    constexpr std::size_t kNumberColumn = 79;
    if (line.size() <= kNumberColumn || line[kNumberColumn] != '1') return false;
    const std::streampos here = in.tellg();
    const std::ios::iostate state = in.rdstate();
    std::string next;
    char expected = '2';
    while (expected <= '4' && in.good() && ReadTextLine(in, next)) {
        if (next.empty() || next[0] == '!' || next[0] == '#' || IsBlankLine(next)) continue;
        if (next.size() <= kNumberColumn || next[kNumberColumn] != expected) break;
        ++expected;
    }
    in.clear();
    if (here != std::streampos(-1)) in.seekg(here);
    in.setstate(state);
    return expected > '4';
}

// Why the block of the current pass was refused; an element the file declares itself is said
// to be one, since the user may wonder why a declared element is refused.
std::string RefusalReason(const TextLoadReport& report) {
    std::string reason = BlockFault::Reason();
    const std::string& symbol = BlockFault::Symbol();
    if (symbol.empty()) return reason;
    for (const std::string& declared : report.declaredElements) {
        if (UpperCaseLess()(declared, symbol) || UpperCaseLess()(symbol, declared)) continue;
        reason +=
            " (the ELEMENTS section declares it, but the element table holds only its own "
            "elements, so the species is refused rather than read without it)";
        break;
    }
    return reason;
}

void NoteSkippedLine(std::istream& in, std::streamoff start, const std::string& line) {
    TextLoadReport* report = TextLoadReport::Active();
    if (!report) return;
    if (report->skippedLines++ == 0) report->firstSkipped.offset = start;
    if (!BeginsNumberedBlock(in, line)) return;
    if (report->skippedBlocks++ == 0) {
        report->firstSkippedBlock.offset = start;
        if (BlockFault::Noted()) report->skippedBlockReason = RefusalReason(*report);
    }
}

struct Candidate {
    int weight;
    const FactoryClass* cls;
};

// Where a stream stands, to tell whether a class that consumed text really moved it.
std::pair<std::streampos, std::ios::iostate> Mark(std::istream& in) {
    return {in.good() ? in.tellg() : std::streampos(-1), in.rdstate()};
}

// Reporting allocates too; with memory short the code must still come back.
int ReportMemoryFault(std::ostream* log) noexcept {
    g_memoryFailed = true;
    try {
        return CGenericFactory::ReportError(DB_MEMORY_FAULT, log);
    } catch (...) {
        return DB_MEMORY_FAULT;
    }
}

// CreateObject's search for the best class, without its allocation failure guard.
CGenericFactory* NextObject(std::istream& in, int* error, std::ostream* log) {
    const int mode = CGenericFactory::LogMode;
    const bool logging = log && mode != LOG_DISABLE;
    const bool debug = log && mode == LOG_DEBUG;
    std::ostream* classLog = debug ? log : nullptr;

    std::vector<Candidate> candidates;
    std::string line;
    for (;;) {
        candidates.clear();
        BlockFault::Clear();
        for (const FactoryClass& cls : Registry()) {
            if (debug) *log << "Estimating object: \"" << cls.Describe() << "\"\n";
            // A plug-in's estimate may throw too: the load then ends with a code instead of
            // taking the program down.
            int weight = 0;
            try {
                weight = cls.Estimate(in, classLog);
            } catch (const std::bad_alloc&) {
                throw;
            } catch (...) {
                *error = ERR_USER_FUNCTION;
                if (logging)
                    *log << cls.Describe() << ' '
                         << CGenericFactory::GetErrorText(ERR_USER_FUNCTION) << '\n';
                return nullptr;
            }
            if (debug) *log << "Weight reported: " << weight << '\n';
            // Heaviest first; of equal weights, the class registered first.
            if (weight > 0)
                candidates.insert(
                    std::find_if(candidates.begin(), candidates.end(),
                                 [weight](const Candidate& c) { return c.weight < weight; }),
                    {weight, &cls});
        }
        if (g_memoryFailed) return nullptr;

        if (candidates.empty()) {
            const std::streamoff start = in.good() ? std::streamoff(in.tellg()) : -1;
            if (!CGenericFactory::SkipUnrecognisedLines) {
                // Where and why, for the message that tells the user: the line of a refused
                // block's faulty field, else the line no class recognises.
                if (TextLoadReport* report = TextLoadReport::Active()) {
                    report->stop.offset = BlockFault::Noted() ? BlockFault::Line() : start;
                    report->stopReason = BlockFault::Noted() ? RefusalReason(*report) : "";
                }
                *error = CGenericFactory::ReportError(ERR_NO_COMPATIBLE_DATA, log);
                if (logging && BlockFault::Noted())
                    *log << "Block refused: " << BlockFault::Reason() << '\n';
                if (logging && ReadTextLine(in, line) && !line.empty())
                    *log << "First string of failure block: \"" << line << "\"\n";
                return nullptr;
            }
            if (!ReadTextLine(in, line) || line.empty()) {
                *error = CGenericFactory::ReportError(ERR_SEEMS_BINARY, log);
                return nullptr;
            }
            NoteSkippedLine(in, start, line);
            if (logging)
                *log << "Warning! Unrecognized source line has been skipped:\n" << line << '\n';
            continue;
        }

        if (candidates.size() > 1 && candidates[1].weight == candidates[0].weight) {
            *error = ERR_AMBIGUITY;
            if (debug) {
                *log << CGenericFactory::GetErrorText(ERR_AMBIGUITY)
                     << ". The following classes have returned equal weights: ";
                for (const Candidate& c : candidates)
                    if (c.weight == candidates[0].weight) *log << c.cls->Describe() << "; ";
                *log << '\n';
            }
            return nullptr;
        }

        const FactoryClass& best = *candidates.front().cls;
        const auto before = Mark(in);
        if (TextLoadReport* report = TextLoadReport::Active()) report->objectStart = before.first;
        try {
            std::unique_ptr<CGenericFactory> object(best.Create(in, error, classLog));
            if (object) {
                if (logging) *log << "Unit created: \"" << best.Describe() << "\"\n";
                NoteMaker(*object, best);
                return object.release();
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            *error = ERR_USER_FUNCTION;
            if (logging)
                *log << best.Describe() << ' ' << CGenericFactory::GetErrorText(ERR_USER_FUNCTION)
                     << '\n';
            return nullptr;
        }
        if (*error != 0 || g_memoryFailed) return nullptr;
        // A class that claims text but does not move past it would be asked again forever.
        if (Mark(in) == before) {
            *error = CGenericFactory::ReportError(ERR_NO_COMPATIBLE_DATA, log);
            return nullptr;
        }
    }
}

}  // namespace

void NoteMemoryFailure(std::ostream* log) {
    g_memoryFailed = true;
    if (log) *log << "Memory allocation failed.\n";
}

bool MemoryFailedInRequest() {
    return g_memoryFailed;
}

std::recursive_mutex& CGenericFactory::EngineLock() {
    static std::recursive_mutex lock;
    return lock;
}

int CGenericFactory::RegisterClass(EstimateFunction estimate, CreateFunction create,
                                   LoadFunction load, DescribeFunction describe) {
    if (!estimate || !create || !load || !describe) return 1001;
    std::lock_guard<std::recursive_mutex> lock(EngineLock());
    Registry().push_back({estimate, create, load, describe});
    return 0;
}

int CGenericFactory::RegisterPluginClass(EstimateFunction estimate, CreateFunction create,
                                         LoadFunction load, DescribeFunction describe) {
    if (!estimate || !create || !load || !describe) return 1001;
    std::lock_guard<std::recursive_mutex> lock(EngineLock());
    auto& registry = Registry();
    registry.insert(registry.begin() + static_cast<std::ptrdiff_t>(g_pluginClasses),
                    {estimate, create, load, describe});
    ++g_pluginClasses;
    return 0;
}

const std::string* CGenericFactory::DescribePluginObject(const CGenericFactory& object) {
    PluginTypes& types = MadeByPlugins();
    std::lock_guard<std::mutex> lock(types.mutex);
    const auto found = types.describe.find(std::type_index(typeid(object)));
    return found == types.describe.end() ? nullptr : &found->second();
}

void CGenericFactory::UnregisterClass(DescribeFunction describe) {
    std::lock_guard<std::recursive_mutex> lock(EngineLock());
    {
        PluginTypes& types = MadeByPlugins();
        std::lock_guard<std::mutex> typesLock(types.mutex);
        for (auto it = types.describe.begin(); it != types.describe.end();)
            it = it->second == describe ? types.describe.erase(it) : std::next(it);
    }
    auto& registry = Registry();
    for (std::size_t i = registry.size(); i-- > 0;) {
        if (registry[i].Describe != describe) continue;
        registry.erase(registry.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < g_pluginClasses) --g_pluginClasses;
    }
}

void CGenericFactory::RegisterError(int code, const std::string& text) {
    ErrorRegistry::Instance().Register(code, text);
}

std::string CGenericFactory::GetErrorText(int code) {
    return ErrorRegistry::Instance().Text(code);
}

int CGenericFactory::ReportError(int code, std::ostream* log) {
    if (log) *log << GetErrorText(code) << '\n';
    return code;
}

bool CGenericFactory::LogsWarnings() {
    return g_requestLog && LogMode != LOG_DISABLE;
}

void CGenericFactory::LogWarning(const std::string& text) {
    if (LogsWarnings()) *g_requestLog << "Warning! " << text << '\n';
}

CGenericFactory* CGenericFactory::CreateObject(std::istream& in, int* error, std::ostream* log) {
    std::lock_guard<std::recursive_mutex> lock(EngineLock());
    int ignored = 0;
    if (!error) error = &ignored;
    g_memoryFailed = false;
    struct RequestLog {
        std::ostream* outer = g_requestLog;
        explicit RequestLog(std::ostream* log) { g_requestLog = log; }
        ~RequestLog() { g_requestLog = outer; }
    } requestLog(log);
    try {
        RegisterEngineClasses();
        std::unique_ptr<CGenericFactory> object(NextObject(in, error, log));
        if (!g_memoryFailed) return object.release();
    } catch (const std::bad_alloc&) {
    }
    *error = ReportMemoryFault(log);
    return nullptr;
}

CGenericFactory* CGenericFactory::LoadObject(std::istream& in, std::ostream* log) {
    std::lock_guard<std::recursive_mutex> lock(EngineLock());
    RegisterEngineClasses();
    const int mode = LogMode;
    const bool logging = log && mode != LOG_DISABLE;
    const bool debug = log && mode == LOG_DEBUG;
    g_memoryFailed = false;
    try {
        for (const FactoryClass& cls : Registry()) {
            if (debug) *log << "Loading object \"" << cls.Describe() << "\"\n";
            if (CGenericFactory* object = cls.Load(in, logging ? log : nullptr)) {
                if (logging) *log << "Match found. Object created: \"" << cls.Describe() << "\"\n";
                NoteMaker(*object, cls);
                return object;
            }
            if (g_memoryFailed) break;
            if (debug) *log << "No match.\n";
        }
    } catch (const std::bad_alloc&) {
        g_memoryFailed = true;
    } catch (...) {
        ReportError(ERR_USER_FUNCTION, log);
    }
    if (g_memoryFailed) ReportMemoryFault(log);
    return nullptr;
}
