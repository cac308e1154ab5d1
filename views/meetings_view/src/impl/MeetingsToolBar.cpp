/*
 * Turns clicks on the navigation buttons, the period label's calendar and the room button into
 * changes of the shared model and its filter. Date jumps all go through jumpToDate, which clamps
 * the start and sets the period on the model. The click handlers don't touch the toolbar's own
 * texts or button states; these follow from the signals of the model and the filter, so changes
 * made elsewhere show up too. The constructor connects those signals and then fills everything in
 * once by hand.
 */
#include "impl/MeetingsToolBar.h"

#include "impl/MeetingsClock.h"
#include "impl/MeetingsFilter.h"
#include "impl/MeetingsViewModel.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

#include "SelectRoomsDialog.h"
#include "ViewContext.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPointer>

#include <algorithm>

namespace meetings_view_impl {

MeetingsToolBar::MeetingsToolBar(MeetingsViewModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_toBeginningButton(new MButton(Resources::global().m_scrollToBeginning, this))
    , m_backwardButton(new MButton(Resources::global().m_scrollOneDayBackward, this))
    , m_forwardButton(new MButton(Resources::global().m_scrollOneDayForward, this))
    , m_toEndButton(new MButton(Resources::global().m_scrollToEnd, this))
    , m_periodLabel(new MLabel(this))
    , m_roomFilterButton(new MButton(this))
{
    for (MButton *button : {m_toBeginningButton, m_backwardButton, m_forwardButton, m_toEndButton, m_roomFilterButton}) {
        button->setStyle(MButtonStyleLight::global());
        // A click on a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    m_periodLabel->setClickable(true);
    m_periodLabel->setTextElidingEnabled(true);

    connect(model, &MeetingsViewModel::periodChanged, this, [this] { onPeriodChanged(); });
    connect(model, &MeetingsViewModel::minMaxMeetingDateMayHaveChanged, this, [this] { adjustNavigationButtons(); });
    connect(model->meetingsFilter(), &MeetingsFilter::updated, this, [this] { onFilterUpdated(); });
    connect(m_toBeginningButton, &MButton::clicked, this, [this] { onJumpToEarliestBtnClicked(); });
    connect(m_backwardButton, &MButton::clicked, this, [this] { onPrevBtnClicked(); });
    connect(m_forwardButton, &MButton::clicked, this, [this] { onNextBtnClicked(); });
    connect(m_toEndButton, &MButton::clicked, this, [this] { onJumpToLatestBtnClicked(); });
    connect(m_roomFilterButton, &MButton::clicked, this, [this] { onFilterByRoomButtonClicked(); });
    connect(m_periodLabel, &MLabel::clicked, this, [this] { onPeriodLabelClicked(); });
    // The texts come before the layout, since layoutWidgets fixes the room button's width from the
    // size hint that its text gives.
    updateFilterByRoomButtonText();
    onPeriodChanged();
    layoutWidgets();
}

void MeetingsToolBar::layoutWidgets()
{
    // A widget takes one layout, so the old one must go before a new one can be installed. The
    // buttons and the label survive, being children of the toolbar. On the first call there is no
    // layout, and deleting null does nothing.
    delete layout();
    auto *box = new QHBoxLayout(this);
    const int s = m_toBeginningButton->sizeHint().height();
    for (MButton *button : {m_toBeginningButton, m_backwardButton, m_forwardButton, m_toEndButton})
        button->setFixedSize(s, s);
    m_roomFilterButton->setFixedSize(m_roomFilterButton->sizeHint().width(), s);
    box->addWidget(m_toBeginningButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    box->addWidget(m_backwardButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    box->addWidget(m_periodLabel, 1, Qt::AlignCenter);
    box->addWidget(m_forwardButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(m_toEndButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(m_roomFilterButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

// Leaves out what both ends share: March 3 to March 7, 2024 gives "March 3 — March 7, 2024", a
// single day gives "March 3, 2024", and a period across New Year names both years.
QString MeetingsToolBar::periodText(const QDate &start, const QDate &end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return QStringLiteral("---");
    const QString full = QStringLiteral("MMMM d, yyyy");
    if (start == end)
        return start.toString(full);
    const QString dash = QStringLiteral(" \u2014 ");
    if (start.year() == end.year())
        return start.toString(QStringLiteral("MMMM d")) + dash + end.toString(full);
    return start.toString(full) + dash + end.toString(full);
}

void MeetingsToolBar::updatePeriodLabelText()
{
    m_periodLabel->setText(periodText(m_model->periodStart(), m_model->periodEnd()));
}

void MeetingsToolBar::onPeriodChanged()
{
    if (m_model->isPeriodValid()) {
        adjustNavigationButtons();
        updatePeriodLabelText();
        return;
    }
    m_backwardButton->setEnabled(false);
    m_forwardButton->setEnabled(false);
    m_periodLabel->setText(QStringLiteral("---"));
}

void MeetingsToolBar::adjustNavigationButtons()
{
    const QDate start = m_model->periodStart();
    const QDate end = m_model->periodEnd();
    const bool back = m_model->earliestMeetingDate() < start;
    // Forward stays enabled while the period starts before today, even with no later meeting. With
    // today May 10, the latest meeting on May 3 and a period of May 2 to 4, the second test fails
    // but the first one holds.
    const bool forward = start < MeetingsClock::today() || end < m_model->latestMeetingDate();
    m_toBeginningButton->setEnabled(back);
    m_backwardButton->setEnabled(back);
    m_forwardButton->setEnabled(forward);
    m_toEndButton->setEnabled(forward);
}

void MeetingsToolBar::jumpToDate(const QDate &date)
{
    const QDate lower = m_model->minPeriodStartDate();
    const QDate upper = m_model->maxPeriodStartDate();
    QDate start = date;
    // The upper bound is applied first, so the lower one wins if the two cross. An invalid date
    // compares less than a valid one and therefore ends up at the lower bound.
    if (start > upper)
        start = upper;
    if (!(lower < start))
        start = lower;
    // An invalid period holds no days; the new one then is a single day.
    const qint64 days = std::max<qint64>(m_model->daysCount(), 1);
    // The end day belongs to the period, hence the minus one: seven days from March 4 end on March
    // 10. The length of the period stays the same across jumps.
    m_model->setPeriod(start, start.addDays(days - 1));
}

void MeetingsToolBar::onPrevBtnClicked()
{
    jumpToDate(m_model->periodStart().addDays(-1));
}

void MeetingsToolBar::onNextBtnClicked()
{
    jumpToDate(m_model->periodStart().addDays(1));
}

void MeetingsToolBar::onJumpToEarliestBtnClicked()
{
    jumpToDate(m_model->earliestMeetingDate());
}

void MeetingsToolBar::onJumpToLatestBtnClicked()
{
    // Before clamping, the latest meeting's day is the first day of the new period, not its last.
    jumpToDate(m_model->latestMeetingDate());
}

void MeetingsToolBar::onPeriodLabelClicked()
{
    // A fixed text worked out once, so every toolbar asks for its calendar under the same key.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("void meetings_view_impl::MeetingsToolBar::onPeriodLabelClicked()"));
    ToolWidget *toolWidget = ToolWidget::popup([this] { return createCalendarWidget(); },
                                               m_model->viewContext()->hostForToolWidget(), ToolWidgetKey(name),
                                               ToolWidgetOptions());
    // One calendar serves the whole application: an open one now answers this toolbar.
    auto *calendar = toolWidget ? qobject_cast<QCalendarWidget *>(toolWidget->dialogWidget()) : nullptr;
    if (!calendar)
        return;
    const QDate today = MeetingsClock::today();
    const QDate shown = m_model->isPeriodValid() ? m_model->periodStart() : today;
    // The range is set before the selected date, because the calendar forces a selection into its
    // current range and a reused one may still hold another toolbar's. Today is included even when
    // all meetings lie on one side of it.
    calendar->setDateRange(std::min(today, m_model->earliestMeetingDate()),
                           std::max(today, m_model->latestMeetingDate()));
    calendar->setSelectedDate(shown);
    calendar->setCurrentPage(shown.year(), shown.month());
    // A reused calendar still carries the connections of its previous opening. Without dropping
    // them, one click would also move another schedule, or this one twice. The deleteLater
    // connection goes with them and is made again below.
    disconnect(calendar, &QCalendarWidget::clicked, nullptr, nullptr);
    connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate &date) { jumpToDate(date); });
    connect(calendar, &QCalendarWidget::clicked, calendar, &QObject::deleteLater);
}

QCalendarWidget *MeetingsToolBar::createCalendarWidget()
{
    auto *calendar = new QCalendarWidget(this);
    calendar->setWindowTitle(Msg::select_date());
    return calendar;
}

void MeetingsToolBar::updateFilterByRoomButtonText()
{
    const FlatSet<qint64> &rooms = m_model->meetingsFilter()->selectedRoomIds();
    // An empty selection means no restriction, so it reads as all rooms instead of 0.
    m_roomFilterButton->setText(Msg::rooms_prefix() + (rooms.isEmpty() ? Msg::all() : QString::number(rooms.size())));
}

void MeetingsToolBar::onFilterByRoomButtonClicked()
{
    SelectRoomsDialog *dialog = SelectRoomsDialog::popup(m_model->viewContext());
    if (!dialog)
        return;
    dialog->setControlsVisible(false);
    // The choice comes back through the callback, and the button's text changes only once the
    // filter announces a changed selection.
    dialog->setOpener(this, m_model->meetingsFilter()->selectedRoomIds(),
                      [this](const FlatSet<qint64> &roomIds) { onSelectedRoomIdsChanged(roomIds); });
}

void MeetingsToolBar::onSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds)
{
    m_model->meetingsFilter()->setSelectedRoomsIds(roomIds);
}

void MeetingsToolBar::onFilterUpdated()
{
    updateFilterByRoomButtonText();
    // layoutWidgets has fixed the button's width, so it wouldn't follow a longer or shorter text
    // by itself. If the width still fits, the layout is kept.
    if (m_roomFilterButton->width() != m_roomFilterButton->sizeHint().width())
        layoutWidgets();
}

} // namespace meetings_view_impl
