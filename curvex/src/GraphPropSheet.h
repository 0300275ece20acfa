#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "PropertiesCopy.h"

class CAppearancePage;
class CFontsPage;
class CModePage;
class CProfilesPage;
class CPropertyPage;
class CTuningPage;
class Graph;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

/// @brief The chart properties dialog: five pages over one working copy of the chart's
/// settings, with Apply, OK and Cancel, and Save and Load for properties files.
///
/// Applying asks every page the user has opened to check what was typed; when one complains,
/// nothing at all is applied and the dialog stays open on that page. Otherwise the opened
/// pages write their settings into the chart in page order.
class CGraphPropSheet : public QDialog {
public:
    /// @brief Answers a file dialog: the chosen path, or empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& filter)>;
    /// @brief Runs a sheet in place of exec(), for programs that must never wait on a person.
    using Runner = std::function<int(CGraphPropSheet& sheet)>;

    /// @brief The filter of the Save and Load file dialogs.
    static const char* const kFilter;

    /// @brief A sheet editing graph, owned by parent (the chart's host), on its first page.
    CGraphPropSheet(Graph& graph, QWidget* parent);
    ~CGraphPropSheet() override;

    /// @brief Shows the sheet modally (or hands it to the installed runner); the dialog code.
    int run();
    /// @brief Checks and applies the opened pages; false when a page refused a value.
    bool applyPages();
    /// @brief Asks for a file and saves the chart's current properties to it.
    void saveProperties();
    /// @brief Asks for a file, loads it into the chart and shows it on the Mode page.
    void loadProperties();

    /// @brief The working copy.
    PropertiesCopy& copy() { return m_copy; }
    /// @brief The pages in order: Mode, Tuning, Appearance, Fonts, Profiles.
    const std::vector<CPropertyPage*>& pages() const { return m_pages; }
    /// @brief The tab widget holding the pages.
    QTabWidget& tabs() { return *m_tabs; }
    /// @brief Replaces the file dialogs of Save and Load.
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    /// @brief Replaces exec() for every sheet of the process; an empty runner restores it.
    static void setRunner(Runner runner);

    void accept() override;

private:
    void pageChanged(int index);
    void updateCaption();
    void report(const char* text, const char* caption = "Graph");
    QWidget* buttonRow();

    Graph& m_graph;
    PropertiesCopy m_copy;
    QTabWidget* m_tabs;
    std::vector<CPropertyPage*> m_pages;
    CModePage* m_mode;
    QPushButton* m_apply;
    FileChooser m_chooseFile;
};
