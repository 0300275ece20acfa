#pragma once

#include <QComboBox>

/// @brief The find box of the toolbar: a text with a history of the last ten searches.
class CFindCtrl : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kHistory = 10;

    explicit CFindCtrl(QWidget* parent = nullptr);

    /// @brief Puts @p text first in the history unless it is there in any case; keeps ten.
    void Remember(const QString& text);

protected:
    /// @brief Enter typed into the box: the box has the focus (its edit is a focus proxy of it)
    /// and hands keys to the edit directly, past the edit's event filters.
    void keyPressEvent(QKeyEvent* event) override;
    /// @brief Enter sent to the edit itself (an input method, a test).
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// @brief FIND_REQUEST: find the box's text.
    void FindRequest(const QString& text);

private:
    void OnEnter();
};
