#pragma once

#include <memory>

/// @brief A new record of class @p Record made of the fields a reader parsed (a block of the
/// record's text layout, or the same fields read from another format); owned by the caller.
///
/// The one way the record classes are built from fields: the record takes them (AssignParsed)
/// and derives its evaluation tables. A class lets it reach its AssignParsed by friendship.
template <class Record, class Fields>
Record* RecordFromFields(const Fields& fields) {
    auto record = std::make_unique<Record>();
    record->AssignParsed(fields);
    return record.release();
}
