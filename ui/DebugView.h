#pragma once

#include <QPlainTextEdit>

#include "app/PlotHint.h"

class CMorvaneDoc;

/// @brief The "Loading info" tab: the document's loading log, read-only.
class CDebugView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CDebugView(CMorvaneDoc& document, QWidget* parent = nullptr);

private:
    void OnUpdate(const PlotHint& hint);
    CMorvaneDoc& m_document;
};
