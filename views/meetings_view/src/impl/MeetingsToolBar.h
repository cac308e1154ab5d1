#pragma once

#include "prime/FlatSet.h"

#include <QDate>
#include <QWidget>

class MButton;
class MLabel;
class QCalendarWidget;

namespace meetings_view_impl {

class MeetingsViewModel;

// The top row of the meetings window: period navigation, the period's name (a click opens
// the calendar) and the room filter.
class MeetingsToolBar : public QWidget
{
public:
    MeetingsToolBar(MeetingsViewModel *model, QWidget *parent);

    void invalidateLayout() { layoutWidgets(); }
    void jumpToDate(const QDate &date);

    MButton *toBeginningButton() const { return m_toBeginningButton; }
    MButton *backwardButton() const { return m_backwardButton; }
    MButton *forwardButton() const { return m_forwardButton; }
    MButton *toEndButton() const { return m_toEndButton; }
    MLabel *periodLabel() const { return m_periodLabel; }
    MButton *roomFilterButton() const { return m_roomFilterButton; }

    // "MMMM d, yyyy" for one day; the year once when both ends share it; "---" when invalid.
    static QString periodText(const QDate &start, const QDate &end);

private:
    void layoutWidgets();
    void onPeriodChanged();
    void adjustNavigationButtons();
    void onFilterUpdated();
    void onPrevBtnClicked();
    void onNextBtnClicked();
    void onJumpToEarliestBtnClicked();
    void onJumpToLatestBtnClicked();
    void onPeriodLabelClicked();
    QCalendarWidget *createCalendarWidget();
    void onFilterByRoomButtonClicked();
    void onSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds);
    void updateFilterByRoomButtonText();
    void updatePeriodLabelText();

    MeetingsViewModel *m_model;
    MButton *m_toBeginningButton;
    MButton *m_backwardButton;
    MButton *m_forwardButton;
    MButton *m_toEndButton;
    MLabel *m_periodLabel;
    MButton *m_roomFilterButton;
};

} // namespace meetings_view_impl
