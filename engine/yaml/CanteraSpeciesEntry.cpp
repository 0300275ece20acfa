/*
 * Reads one species mapping from the YAML events into members and builds a NASA7 or NASA9 record
 * from them. Read collects without judging: it returns false only when the stream fails, and flaws
 * in the content are left for Build, which stops at the first one and puts it in m_problem. The
 * readers of nested values leave the stream on the last event of their value, so the calling loop
 * can go on with Next. Build moves the composition into the record's fields, so another record
 * needs another Read.
 */
#include "engine/yaml/CanteraSpeciesEntry.h"

#include <cmath>
#include <limits>

#include "engine/Latin1Text.h"
#include "engine/yaml/CanteraPhases.h"
#include "engine/yaml/CanteraYamlWriter.h"
#include "engine/yaml/YamlEventStream.h"
#include "engine/yaml/YamlText.h"
#include "species/ChemkinBlockReader.h"
#include "species/ChemkinSpecie.h"
#include "species/ElementTable.h"
#include "species/NASASpecie3.h"
#include "species/NasaBlockReader.h"

namespace {

// More entries than the element table has are no formula.
constexpr std::size_t kMaxElements = 128;

// YAML's null: a plain "~", "null" or nothing.
bool IsNull(const YamlEventStream& events) {
    // A quoted "null" or "~" is ordinary text; only the plain form means nothing was given.
    if (!events.IsPlain()) return false;
    const std::string_view text = events.Scalar();
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

bool IsText(const YamlEventStream& events) {
    return events.GetKind() == YamlEventStream::SCALAR && !IsNull(events);
}

bool ReadNumber(const YamlEventStream& events, double& value) {
    return IsText(events) && YamlText::ParseNumber(events.Scalar(), value);
}

std::size_t Room(std::size_t lineRoom, const std::string& name) {
    // The test keeps the unsigned subtraction from wrapping: with 23 columns a name of 10
    // characters leaves 13 and one of 25 leaves 0. BuildNasa7 never asks for fewer than 6, so a
    // name of 20 characters still gets a comment of 6 rather than 3.
    return name.size() < lineRoom ? lineRoom - name.size() : 0;
}

}  // namespace

// The note texts and the coefficient sets keep their old contents, which count only as far as
// m_hasNote, m_hasThermoNote and m_setCount say; reading them without that check would bring back
// the previous entry. The composition starts out as a problem, so an entry without one is refused
// by default.
void CanteraSpeciesEntry::Clear() {
    m_isMapping = false;
    m_hasName = false;
    m_name.clear();
    m_hasComposition = false;
    m_composition.clear();
    m_charge = 0;
    m_compositionProblem = "no composition";
    m_hasThermo = false;
    m_thermoIsMapping = false;
    m_model = "(none)";
    m_ranges.Clear();
    m_dataIsList = false;
    m_setCount = 0;
    m_hasNote = false;
    m_hasThermoNote = false;
    m_phaseWord.clear();
    m_problem.clear();
    m_wholeNote.clear();
}

bool CanteraSpeciesEntry::Fail(std::string why) {
    // The first reason stays, so a later failure cannot hide it. The constant false lets a check
    // return the call directly.
    if (m_problem.empty()) m_problem = std::move(why);
    return false;
}

bool CanteraSpeciesEntry::Read(YamlEventStream& events) {
    Clear();
    // Not a parse error: the node is stepped over and Build later refuses the entry because
    // m_isMapping is still false.
    if (events.GetKind() != YamlEventStream::MAPPING_START) return events.SkipNode();
    m_isMapping = true;
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::MAPPING_END) return true;
        std::string_view key;
        if (events.GetKind() == YamlEventStream::SCALAR) key = events.Scalar();
        // The key's text lives until the next event: what it names is decided now.
        enum { OTHER, NAME, COMPOSITION, THERMO, NOTE, PHASE } what = OTHER;
        if (key == "name")
            what = NAME;
        else if (key == "composition")
            what = COMPOSITION;
        else if (key == "thermo")
            what = THERMO;
        else if (key == "note")
            what = NOTE;
        else if (key == CanteraPhases::kPhaseKey)
            what = PHASE;
        // Finishes the key, then moves to the first event of the value; from here on the key's
        // text may no longer be used.
        if (!events.SkipNode() || !events.Next()) return false;
        // A key given twice counts the first time, as a mapping's look-up finds it.
        switch (what) {
            case NAME:
                // A null or empty name does not count as given, so a later name key can still
                // supply one.
                if (!m_hasName && IsText(events) && !events.Scalar().empty()) {
                    m_name = events.Scalar();
                    m_hasName = true;
                }
                break;
            case COMPOSITION:
                // ReadComposition and ReadThermo consume their value themselves, hence continue:
                // the SkipNode after the switch is for values that were only looked at.
                if (!ReadComposition(events)) return false;
                continue;
            case THERMO:
                if (!ReadThermo(events)) return false;
                continue;
            case NOTE:
                if (!m_hasNote && IsText(events)) {
                    m_note = events.Scalar();
                    m_hasNote = true;
                }
                break;
            case PHASE:
                if (m_phaseWord.empty() && IsText(events)) m_phaseWord = events.Scalar();
                break;
            case OTHER:
                break;
        }
        if (!events.SkipNode()) return false;
    }
}

bool CanteraSpeciesEntry::ReadComposition(YamlEventStream& events) {
    // The flag is set before the value's kind is checked, so a first composition that is no
    // mapping still shuts out a second one, and the entry keeps the problem "no composition".
    if (m_hasComposition) return events.SkipNode();
    m_hasComposition = true;
    if (events.GetKind() != YamlEventStream::MAPPING_START) return events.SkipNode();
    std::string problem;
    std::size_t entries = 0;
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::MAPPING_END) break;
        ++entries;
        std::string symbol;
        if (IsText(events)) symbol = events.Scalar();
        if (!events.SkipNode() || !events.Next()) return false;
        // After the first problem, or past 128 entries, the remaining pairs are only stepped over.
        // They still have to be walked so that the stream ends on this mapping's last event.
        if (!problem.empty() || entries > kMaxElements) {
            if (!events.SkipNode()) return false;
            continue;
        }
        const Element* element = FindElement(symbol);
        double count = 0;
        // A count of 2.0 passes and 1.5 does not. NaN fails the comparison with its floor and
        // infinity fails the limit, so the cast to int stays in range. A count of 0 stores
        // nothing. The charge is the count of E with its sign: E: -1 gives -1.
        if (!element)
            problem = "unknown element \"" + symbol + "\" in the composition";
        else if (!ReadNumber(events, count) || count != std::floor(count) ||
                 std::fabs(count) > std::numeric_limits<int>::max())
            problem = "the count of " + symbol + " is not a whole number";
        // As in the text layouts, an element named twice keeps its first count.
        else if (count != 0 && m_composition.emplace(element, static_cast<int>(count)).second &&
                 element->symbol == "E")
            m_charge = static_cast<int>(count);
        if (!events.SkipNode()) return false;
    }
    // Too many entries outranks any other problem. The initial "no composition" is cleared only
    // when at least one element was stored, so an empty mapping or one with nothing but zero
    // counts is still refused.
    if (entries > kMaxElements)
        m_compositionProblem = "too many elements in the composition";
    else if (!problem.empty())
        m_compositionProblem = std::move(problem);
    else if (!m_composition.empty())
        m_compositionProblem.clear();
    return true;
}

bool CanteraSpeciesEntry::ReadThermo(YamlEventStream& events) {
    if (m_hasThermo) return events.SkipNode();
    m_hasThermo = true;
    if (events.GetKind() != YamlEventStream::MAPPING_START) return events.SkipNode();
    m_thermoIsMapping = true;
    bool hasModel = false, hasRanges = false, hasData = false;
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::MAPPING_END) return true;
        std::string_view key;
        if (events.GetKind() == YamlEventStream::SCALAR) key = events.Scalar();
        enum { OTHER, MODEL, RANGES, DATA, NOTE } what = OTHER;
        // A repeated key turns into OTHER and is stepped over. For the model, ranges and data the
        // first key counts even if its value is unusable, while a note counts only once it held
        // text.
        if (key == "model")
            what = hasModel ? OTHER : MODEL;
        else if (key == "temperature-ranges")
            what = hasRanges ? OTHER : RANGES;
        else if (key == "data")
            what = hasData ? OTHER : DATA;
        else if (key == "note")
            what = m_hasThermoNote ? OTHER : NOTE;
        if (!events.SkipNode() || !events.Next()) return false;
        switch (what) {
            case MODEL:
                hasModel = true;
                // Without text the model stays "(none)", which Build then quotes in its refusal.
                if (IsText(events)) m_model = events.Scalar();
                break;
            case RANGES:
                hasRanges = true;
                if (!ReadNumbers(events, m_ranges)) return false;
                continue;
            case DATA:
                hasData = true;
                if (!ReadData(events)) return false;
                continue;
            case NOTE:
                if (IsText(events)) {
                    m_thermoNote = events.Scalar();
                    m_hasThermoNote = true;
                }
                break;
            case OTHER:
                break;
        }
        if (!events.SkipNode()) return false;
    }
}

bool CanteraSpeciesEntry::ReadData(YamlEventStream& events) {
    if (events.GetKind() != YamlEventStream::SEQUENCE_START) return events.SkipNode();
    m_dataIsList = true;
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::SEQUENCE_END) return true;
        // The sets are reused from entry to entry and never shrink, which saves their memory.
        // After an entry with three sets, one with a single set leaves m_sets at size 3 and
        // m_setCount at 1, so the count and not the size tells what is current.
        if (m_sets.size() <= m_setCount) m_sets.emplace_back();
        NumberList& set = m_sets[m_setCount++];
        set.Clear();
        // An item that is no list still takes up a set, with isList false, and CheckList refuses
        // it later.
        if (!ReadNumbers(events, set)) return false;
    }
}

bool CanteraSpeciesEntry::ReadNumbers(YamlEventStream& events, NumberList& list) {
    list.Clear();
    if (events.GetKind() != YamlEventStream::SEQUENCE_START) return events.SkipNode();
    list.isList = true;
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::SEQUENCE_END) return true;
        double value = 0;
        // Something that is not a number keeps its place in the list, so the length stays true and
        // CheckList can tell a wrong length from wrong content.
        if (!ReadNumber(events, value)) list.allNumbers = false;
        list.values.push_back(value);
        if (!events.SkipNode()) return false;
    }
}

bool CanteraSpeciesEntry::CheckList(const NumberList& list, std::size_t count, const char* what) {
    if (!list.isList || list.values.size() != count)
        return Fail(std::string(what) + " must be a list of " + std::to_string(count) + " numbers");
    if (!list.allNumbers) return Fail(std::string(what) + " holds something that is not a number");
    return true;
}

// The note's first line, cut to the room the record's text layout has after the name.
std::string CanteraSpeciesEntry::NoteLine(std::size_t room) const {
    // The note inside thermo goes before the one of the entry itself; Build chooses in the same
    // order.
    const std::string* note = m_hasThermoNote ? &m_thermoNote : m_hasNote ? &m_note : nullptr;
    if (!note) return std::string();
    // Converted before it is cut, so that the room is counted in characters of the record, not in
    // UTF-8 bytes.
    std::string text = Latin1Text::FromUtf8(*note);
    // Without a line end the search gives npos, which erase would reject with an exception; the
    // minimum turns it into the size, and nothing is erased.
    text.erase(std::min(text.find_first_of("\r\n"), text.size()));
    return text.substr(0, room);
}

std::unique_ptr<CSpecie> CanteraSpeciesEntry::Build(int phase) {
    m_problem.clear();
    m_wholeNote.clear();
    // The comma runs Fail for its effect on m_problem and then returns null. These checks go from
    // the entry as a whole to its details, so the reason given is the most basic one.
    if (!m_isMapping) return Fail("the entry is not a mapping"), nullptr;
    if (!m_hasName) return Fail("the entry has no name"), nullptr;
    if (!m_thermoIsMapping) return Fail("no thermo"), nullptr;
    if (m_model != "NASA7" && m_model != "NASA9")
        return Fail("thermo model \"" + Latin1Text::FromUtf8(m_model) + "\" is not read"), nullptr;
    if (!m_compositionProblem.empty()) return Fail(m_compositionProblem), nullptr;
    std::unique_ptr<CSpecie> specie = m_model == "NASA7" ? BuildNasa7(phase) : BuildNasa9(phase);
    if (!specie) return nullptr;
    // A note the record cannot hold whole is kept beside it, so that YAML gets it back.
    const std::string* note = m_hasThermoNote ? &m_thermoNote : m_hasNote ? &m_note : nullptr;
    if (note) {
        std::string whole = Latin1Text::FromUtf8(*note);
        // Compared with what the YAML writer would make of the finished record, so a note that was
        // shortened or had several lines is kept whole, while one that survives unchanged leaves
        // m_wholeNote empty.
        if (CanteraYamlWriter::NoteOf(*specie) != whole) m_wholeNote = std::move(whole);
    }
    return specie;
}

std::unique_ptr<CSpecie> CanteraSpeciesEntry::BuildNasa7(int phase) {
    if (!m_dataIsList || m_setCount < 1 || m_setCount > 2)
        return Fail("NASA7 data must hold one or two coefficient lists"), nullptr;
    const std::size_t intervals = m_setCount;
    // One list needs two temperatures and two lists need three. The lengths are settled here
    // because the code below indexes the values and copies them into fixed arrays without looking
    // again.
    if (!CheckList(m_ranges, intervals + 1, "temperature-ranges") ||
        !CheckList(m_sets[0], 7, "NASA7 data") ||
        (intervals == 2 && !CheckList(m_sets[1], 7, "NASA7 data")))
        return nullptr;
    ParsedChemkinBlock fields;
    fields.name = Latin1Text::FromUtf8(m_name);
    fields.phase = phase;
    fields.charge = m_charge;
    fields.composition = std::move(m_composition);
    // Lists follow the order of the ranges, so the first belongs to the interval that starts at
    // the lowest temperature given.
    std::copy(m_sets[0].values.begin(), m_sets[0].values.end(), fields.lower);
    if (intervals == 2) std::copy(m_sets[1].values.begin(), m_sets[1].values.end(), fields.upper);
    fields.tlow = m_ranges.values[0];
    // Ranges of 200, 1000 and 3500 give tlow 200, tcommon 1000 and thigh 3500. With only 300 and
    // 5000, both tcommon and thigh become 5000.
    fields.thigh = m_ranges.values[intervals];
    // With one range the common temperature stands at Thigh, as the text writer puts it.
    fields.tcommon = m_ranges.values[1];
    // A name and a comment of up to six characters fit the columns before the element fields;
    // a longer comment shares 23 columns with the name.
    fields.comment = NoteLine(std::max<std::size_t>(6, Room(23, fields.name)));
    if (intervals == 2) return std::unique_ptr<CSpecie>(CChemkinSpecie::FromFields(fields));
    return std::unique_ptr<CSpecie>(CChemkinSpecieLite::FromFields(fields));
}

std::unique_ptr<CSpecie> CanteraSpeciesEntry::BuildNasa9(int phase) {
    if (!m_dataIsList || m_setCount < 1)
        return Fail("NASA9 data must hold coefficient lists"), nullptr;
    const std::size_t intervals = m_setCount;
    // Has to come before the loop, which writes fields.intervals[k] without a check of its own.
    if (intervals > static_cast<std::size_t>(kMaxNasaIntervals))
        return Fail("NASA9 thermo with " + std::to_string(intervals) +
                    " temperature ranges; records hold at most " +
                    std::to_string(kMaxNasaIntervals)),
               nullptr;
    if (!CheckList(m_ranges, intervals + 1, "temperature-ranges")) return nullptr;
    ParsedNasaBlock fields;
    // Neighbouring intervals share a bound, so only the first needs a lower one: 200, 1000 and
    // 6000 give tmin 200 and the upper bounds 1000 and 6000.
    fields.tmin = m_ranges.values[0];
    for (std::size_t k = 0; k < intervals; ++k) {
        // Each set is checked before its pointer is taken, since the code below reads up to
        // nine[8].
        if (!CheckList(m_sets[k], 9, "NASA9 data")) return nullptr;
        const double* nine = m_sets[k].values.data();
        NasaIntervalFields& interval = fields.intervals[k];
        interval.tmax = m_ranges.values[k + 1];
        // The eighth number of a set has no place in the nine coefficients; it stays 0.
        for (int i = 0; i < 7; ++i) interval.set[i] = nine[i];
        // The last two coefficients move up one place, past set[7].
        interval.set[8] = nine[7];
        interval.set[9] = nine[8];
    }
    fields.name = Latin1Text::FromUtf8(m_name);
    fields.phase = phase;
    fields.charge = m_charge;
    fields.composition = std::move(m_composition);
    // "comment [code]" is how converters write the comment and the identification code.
    std::string note = NoteLine(std::string::npos);
    // "ideal fit [abc123x]" has its last " [" at 9 and is 19 long: the 7 characters from 11 on are
    // cut to the code "abc123", and the comment becomes "ideal fit". A bracket that does not close
    // the line, or has no space before it, stays in the comment.
    const std::size_t open = note.rfind(" [");
    if (!note.empty() && note.back() == ']' && open != std::string::npos) {
        fields.identification = note.substr(open + 2, note.size() - open - 3).substr(0, 6);
        note.erase(open);
    }
    // The comment is shortened only after the code is taken off; cutting the whole note first
    // could lose the code at its end.
    fields.comment = note.substr(0, Room(79, fields.name));
    // The record class follows from the number of intervals; three or more share the last one.
    if (intervals == 1) return std::unique_ptr<CSpecie>(CNASASpecie1::FromFields(fields));
    if (intervals == 2) return std::unique_ptr<CSpecie>(CNASASpecie2::FromFields(fields));
    return std::unique_ptr<CSpecie>(CNASASpecie3::FromFields(fields));
}
