#pragma once

#include <QObject>

#include <vector>

class CSpeciesDBEx;
struct SpeciesEntry;

/// @brief The species clipboard the document windows share, with the news of its changes.
///
/// Cut and Copy of any window fill it, Paste of any window reads it; what Paste offers follows
/// Changed. The species are held in a database the application owns, which outlives the windows.
class CSpeciesClipboard : public QObject {
    Q_OBJECT

public:
    explicit CSpeciesClipboard(CSpeciesDBEx& species, QObject* parent = nullptr);

    /// @brief Copies of @p entries take the place of what it held.
    void Replace(const std::vector<const SpeciesEntry*>& entries);
    const CSpeciesDBEx& Species() const { return m_species; }
    bool IsEmpty() const;

signals:
    void Changed();

private:
    CSpeciesDBEx& m_species;
};
