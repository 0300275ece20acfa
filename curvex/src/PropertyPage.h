#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

class Graph;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
struct PropertiesCopy;

/// @brief One page of the chart properties dialog.
///
/// A page shows the dialog's working copy, changes it as the user works, and writes its own
/// settings into the chart when the dialog applies. Before anything is applied the dialog asks
/// every opened page to check what the user typed; a page shows each complaint next to its
/// field, and then no page applies anything.
class CPropertyPage : public QWidget {
public:
    /// @brief A page titled title that edits graph through copy.
    CPropertyPage(Graph& graph, PropertiesCopy& copy, const QString& title);

    /// @brief The tab's text.
    const QString& title() const { return m_title; }
    /// @brief Whether the user has opened the page; only opened pages apply.
    bool opened() const { return m_opened; }
    /// @brief Records that the user opened the page.
    void markOpened() { m_opened = true; }
    /// @brief Whether a control changed since the last apply.
    bool modified() const { return m_modified; }
    /// @brief Sets the modified state and tells the dialog.
    void setModified(bool modified);
    /// @brief Called when a control of the page changes.
    std::function<void()> onModified;

    /// @brief Checks every value typed on the page; false after showing a message next to
    /// each value that cannot be applied.
    bool validate();
    /// @brief Writes the page's settings into the chart; only after validate() passed.
    virtual void apply() = 0;
    /// @brief Shows the copy in the controls.
    virtual void showCopy() = 0;
    /// @brief Keeps a field for a number about as wide as the numbers it takes.
    static void fitNumber(QLineEdit* field);
    /// @brief The first field that validate() complained about, or nullptr.
    QLineEdit* firstError() const { return m_firstError; }

protected:
    /// @brief The page's own checks; report each bad field with complain().
    virtual void check() = 0;
    /// @brief Shows message next to field and remembers that the page failed.
    void complain(QLineEdit* field, const QString& message);
    /// @brief field together with its (hidden) message line, for the page's layouts.
    QWidget* withMessage(QLineEdit* field);
    /// @brief The message line of a field made by withMessage.
    QLabel* messageOf(QLineEdit* field) const;
    /// @brief Reads a number; complains and returns false when the text is none.
    bool readDouble(QLineEdit* field, double& value);
    /// @brief Reads a whole number from low to high; an empty field reads as emptyValue when
    /// allowEmpty. Complains and returns false otherwise.
    bool readInt(QLineEdit* field, int low, int high, int& value, bool allowEmpty = false,
                 int emptyValue = 0);

    /// @name Controls whose changes mark the page modified.
    /// @{
    void watch(QAbstractButton* button);
    void watch(QLineEdit* edit);
    void watch(QComboBox* combo);
    void watch(QListWidget* list);
    /// @}

    /// @brief Repaints the chart when it may.
    void repaintChart();

    Graph& m_graph;
    PropertiesCopy& m_copy;

private:
    QString m_title;
    bool m_opened = false;
    bool m_modified = false;
    QLineEdit* m_firstError = nullptr;
    std::map<QLineEdit*, QLabel*> m_messages;
};

/// @brief The line types offered by the template lists, in LineType order.
QStringList lineTypeNames(bool withCustom);
