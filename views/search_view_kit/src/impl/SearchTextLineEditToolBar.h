#pragma once

#include <QWidget>

class MButton;
class MLabel;
class ProgressSpinner;
class QLineEdit;

namespace search_view_kit_impl {

// Inside the search field, right: the current hit over the total, a spinner while rooms
// are searched, and the clear button; hidden while the field is empty.
class SearchTextLineEditToolBar : public QWidget
{
public:
    explicit SearchTextLineEditToolBar(QLineEdit *lineEdit);

    MLabel *matchLabel() const { return m_matchLabel; }
    ProgressSpinner *progressSpinner() const { return m_progressSpinner; }
    MButton *clearButton() const { return m_clearButton; }

    void setCurrentMatchInfo(int index, int count);
    void setSearchProgressSpinnerVisible(bool visible);
    QSize sizeHint() const override;

private:
    void onLineEditTextChanged(const QString &text);
    void onClearTextButtonClicked();
    void adjustColors();

    QLineEdit *m_lineEdit;
    MLabel *m_matchLabel;
    ProgressSpinner *m_progressSpinner = nullptr;
    MButton *m_clearButton;
};

} // namespace search_view_kit_impl
