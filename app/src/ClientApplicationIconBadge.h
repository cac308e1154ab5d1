#pragma once

#include "widgets/base/AppIconBadge.h"

#include <QPointer>

class MainWidgetsSummaryInfo;

// The application icon's badge: the number of unread text messages of every profile.
class ClientApplicationIconBadge : public AppIconBadge
{
    Q_OBJECT

public:
    ClientApplicationIconBadge(MainWidgetsSummaryInfo *summaryInfo, QWidget *window, QObject *parent);

    // The number last given to the badge.
    int number() const { return m_number; }

public slots:
    void onSummaryInfoUpdated();

private:
    QPointer<MainWidgetsSummaryInfo> m_summaryInfo;
    int m_number = 0;
};
