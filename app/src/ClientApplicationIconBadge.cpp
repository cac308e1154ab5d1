/*
 * Sets the icon badge to the summary's unread total, once at construction and again whenever the
 * summary reports an update.
 */
#include "ClientApplicationIconBadge.h"

#include "MainWidgetsSummaryInfo.h"

ClientApplicationIconBadge::ClientApplicationIconBadge(MainWidgetsSummaryInfo *summaryInfo, QWidget *window,
                                                       QObject *parent)
    : AppIconBadge(window, parent)
    , m_summaryInfo(summaryInfo)
{
    connect(summaryInfo, &TraySummary::updated, this, &ClientApplicationIconBadge::onSummaryInfoUpdated);
    onSummaryInfoUpdated();
}

void ClientApplicationIconBadge::onSummaryInfoUpdated()
{
    // The guarded pointer turns null when the summary is destroyed, which counts as 0.
    m_number = m_summaryInfo ? m_summaryInfo->unreadTextMessagesCount() : 0;
    setNumber(m_number);
}
