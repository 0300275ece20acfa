/*
 * Turns what a text load left in its report into line numbers, quoted texts and messages. Finish
 * has to run first, once the database is filled: it drops a stop that was no failure, numbers the
 * noted places through the line counter, then searches the database for repeated names and for
 * declared species without an entry. The remaining functions only word the finished report.
 * StopDetail and SmartSummary return an empty string when there is nothing to tell, and the two
 * writers use that to stay silent.
 */
#include "engine/TextLoadSummary.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/EngineCodes.h"
#include "engine/LineCounter.h"
#include "engine/SpeciesDBEx.h"
#include "species/UpperCaseLess.h"

namespace {

// Records of one name whose ranges meet at their bounds are how NASA gives one condensed phase,
// not two entries of one species.
bool RangesMeet(const CSpecie& a, const CSpecie& b) {
    // Both orders are tried because either record may be the colder one. The tolerance is
    // relative: around 1000 K bounds may differ by about 0.001 K, and two bounds of exactly 0
    // still meet because the comparison admits equality. Ranges that merely overlap, such as
    // 200-1000 and 300-5000, do not meet and so count as duplicates.
    double alow, ahigh, blow, bhigh;
    a.GetTemperatureRange(alow, ahigh);
    b.GetTemperatureRange(blow, bhigh);
    auto meet = [](double x, double y) {
        return std::fabs(x - y) <= 1e-6 * std::max(std::fabs(x), std::fabs(y));
    };
    return meet(ahigh, blow) || meet(bhigh, alow);
}

void Place(TextPlace& place, LineCounter& lines) {
    if (!place.Known()) return;
    place.line = lines.LineOf(place.offset);
    place.text = lines.TextAt(place.offset);
}

std::string Where(const TextPlace& place) {
    return "line " + std::to_string(place.line) + ": \"" + place.text + "\"";
}

}  // namespace

void TextLoadSummary::Finish(TextLoadReport& report, LineCounter& lines,
                             const CSpeciesDBEx& database, int code) {
    // Reaching the end of the data and a mere warning count as success here, so a stop noted on
    // the way is discarded below.
    const bool stopped = code != 0 && code != ERR_END_OF_DATA && code != ERR_WARNING;
    if (!stopped) {
        report.stop = TextPlace();
        report.stopReason.clear();
    }
    // In the order of the text, so that the lines are counted once.
    TextPlace* places[] = {&report.firstSkipped, &report.firstSkippedBlock, &report.stop};
    // Only the pointers are sorted, so the report's fields stay where they are. Unknown places
    // have offset -1, come first and are passed over by Place.
    std::sort(std::begin(places), std::end(places),
              [](const TextPlace* a, const TextPlace* b) { return a->offset < b->offset; });
    for (TextPlace* place : places) Place(*place, lines);

    const int count = database.GetCount();
    for (int i = 0; i + 1 < count; ++i) {
        const SpeciesEntry& first = database.GetEntry(i);
        // Entries of one name (without regard to case) stand together; only the same name counts.
        for (int k = i + 1; k < count; ++k) {
            const SpeciesEntry& other = database.GetEntry(k);
            // The first name that sorts after this one ends the run of equal names, so the inner
            // loop stays short.
            if (UpperCaseLess()(first.species->GetName(), other.species->GetName())) break;
            if (other.species->GetName() != first.species->GetName() || first.line == 0 ||
                other.line == 0 || RangesMeet(*first.species, *other.species))
                continue;
            const bool earlier = first.line < other.line;
            report.duplicates.push_back({first.species->GetName(),
                                         earlier ? first.line : other.line,
                                         earlier ? other.line : first.line});
        }
    }
    std::sort(report.duplicates.begin(), report.duplicates.end(),
              [](const DuplicateEntry& a, const DuplicateEntry& b) { return a.line < b.line; });

    std::set<std::string> seen;
    for (const std::string& name : report.declaredSpecies) {
        // A species declared twice is looked up, and reported missing, only once.
        if (!seen.insert(name).second) continue;
        int last = -1;
        // A negative ordinal skips the loop and leaves the species missing. Within the range the
        // spelling must match exactly, so an entry "CO" does not serve a declared "Co".
        const int first = database.FindOrdinal(name, &last);
        bool found = false;
        for (int i = first; i >= 0 && i <= last && !found; ++i)
            found = database.GetEntry(i).species->GetName() == name;
        if (!found) report.missingThermo.push_back(name);
    }
}

std::string TextLoadSummary::StopDetail(const TextLoadReport& report) {
    if (!report.stop.Known()) return std::string();
    const std::string reason =
        report.stopReason.empty() ? "no layout recognises the text there" : report.stopReason;
    return "line " + std::to_string(report.stop.line) + ": " + reason + ": \"" + report.stop.text +
           "\"";
}

std::string TextLoadSummary::SmartSummary(const TextLoadReport& report) {
    if (report.skippedLines == 0) return std::string();
    std::string text = "smart loading stepped over " + std::to_string(report.skippedLines) +
                       (report.skippedLines == 1 ? " line" : " lines") + ", the first at " +
                       Where(report.firstSkipped);
    if (report.skippedBlocks == 0) return text;
    text += "; " + std::to_string(report.skippedBlocks) +
            (report.skippedBlocks == 1 ? " of them begins" : " of them begin") +
            " what looks like a species block (1 in column 80, then 2, 3 and 4), the first at " +
            Where(report.firstSkippedBlock);
    if (!report.skippedBlockReason.empty()) text += " (" + report.skippedBlockReason + ")";
    return text;
}

std::string TextLoadSummary::DuplicateLine(const DuplicateEntry& duplicate) {
    return "\"" + duplicate.name + "\" at line " + std::to_string(duplicate.line) +
           " repeats the name of the entry at line " + std::to_string(duplicate.firstLine);
}

void TextLoadSummary::WriteSmartSummary(const TextLoadReport& report, std::ostream& log) {
    const std::string summary = SmartSummary(report);
    if (summary.empty()) return;
    log << "Warning! " << summary << ".\n";
}

void TextLoadSummary::WriteNotes(const TextLoadReport& report, std::ostream& log) {
    if (const std::string stop = StopDetail(report); !stop.empty())
        log << "Load stopped at " << stop << '\n';
    for (const DuplicateEntry& duplicate : report.duplicates)
        log << "Warning! Specie " << DuplicateLine(duplicate)
            << ": Chemkin-based codes use only one of them.\n";
    if (!report.missingThermo.empty()) {
        log << "Warning! Species declared in the SPECIES section without thermo data:";
        for (const std::string& name : report.missingThermo) log << ' ' << name;
        log << '\n';
    }
}
