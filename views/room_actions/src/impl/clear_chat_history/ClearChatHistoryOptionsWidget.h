#pragma once

#include <QWidget>

class MCheckBox;
class MSpinBox;

namespace room_actions_impl {

// All messages, or those older than a number of days (0 for all).
class ClearChatHistoryOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ClearChatHistoryOptionsWidget(QWidget *parent);

    int olderThanInDays() const;
    MCheckBox *allMessagesBox() const { return m_allMessagesBox; }
    MSpinBox *daysBox() const { return m_daysBox; }

signals:
    void olderThanInDaysChanged();

public slots:
    void adjustControls();

private:
    MCheckBox *m_allMessagesBox;
    MSpinBox *m_daysBox;
};

} // namespace room_actions_impl
