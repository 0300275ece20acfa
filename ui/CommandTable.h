#pragma once

#include <QKeySequence>
#include <QObject>
#include <QStyle>

#include <vector>

class CMainFrame;
class QAction;

/// @brief The main window's commands, one row each: the actions of its menus, toolbar and keys
/// are made from the rows, and each action's enabled and checked state is read again only when
/// one of the things its row names has changed.
class CCommandTable : public QObject {
    Q_OBJECT

public:
    /// @brief What a command's state is read from; the window reports a change of each.
    enum Source : unsigned {
        NO_SOURCE = 0,
        /// Which document window is in front, and whether there is one.
        ACTIVE_WINDOW = 1u << 0,
        /// The rows selected in the species list of the window in front.
        SELECTION = 1u << 1,
        /// The species clipboard.
        CLIPBOARD = 1u << 2,
        /// The filter of the species list in front.
        FILTER = 1u << 3,
        /// Whether the species list in front has rows.
        ROWS = 1u << 4,
        /// The open documents and which of them are loading.
        LOADS = 1u << 5,
        /// The selection mode (trace or flash) of the document in front.
        SELECTION_MODE = 1u << 6,
        /// The plot with the keyboard focus.
        FOCUS = 1u << 7,
        ALL_SOURCES = ~0u,
    };

    struct Row {
        /// The action's object name, by which the menus, the tests and CMainFrame::Action find it.
        const char* name;
        const char* text;
        /// The status tip.
        const char* tip;
        /// Shortcuts in portable text, separated by "; ".
        const char* keys;
        /// A desktop theme icon (the program's own where the theme has none), or a resource
        /// path; empty for none.
        const char* icon;
        /// The Sources the state functions read.
        unsigned sources;
        /// Runs the command; null when the window connects the action itself.
        void (*run)(CMainFrame& frame);
        /// Null: always enabled.
        bool (*enabled)(const CMainFrame& frame);
        /// Null: not checkable, unless checkable says it is a switch (which starts on).
        bool (*checked)(const CMainFrame& frame);
        QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
        /// The style's icon, where icon is empty; SP_CustomBase for none.
        QStyle::StandardPixmap styleIcon = QStyle::SP_CustomBase;
        bool checkable = false;
    };

    /// @brief The actions of every row, children of @p frame, their triggers connected.
    explicit CCommandTable(CMainFrame& frame);

    static const std::vector<Row>& Rows();
    /// @brief The action of the row named @p name; null when there is none.
    QAction* Action(const char* name) const;
    /// @brief Reads again the state of the actions whose rows name one of @p changed.
    void Refresh(unsigned changed);

private:
    struct Made {
        const Row* row;
        QAction* action;
    };

    CMainFrame& m_frame;
    std::vector<Made> m_actions;
};
