#pragma once

#include "app/PlotHint.h"
#include "ui/TextLinesView.h"

class CMorvaneDoc;

/// @brief The "Loading info" tab: the document's loading log, read-only.
///
/// The log of a large load runs to hundreds of thousands of lines; it is taken when the tab is
/// first seen after the load, not while the species list waits to be drawn.
class CDebugView : public CTextLinesView {
    Q_OBJECT

public:
    explicit CDebugView(CMorvaneDoc& document, QWidget* parent = nullptr);

private:
    void OnUpdate(const PlotHint& hint);
    void showEvent(QShowEvent* event) override;
    void Fill();
    CMorvaneDoc& m_document;
    bool m_stale = false;
};
