#pragma once

#include "TraySummary.h"

class CentralTabWidget;
class MainWidget;
class ModelEvent;

// The figures of every main widget of the central tab widget together (welcome tabs do not
// count): unread text messages, who is logged in, whether someone talks to a room.
class MainWidgetsSummaryInfo : public TraySummary
{
    Q_OBJECT

public:
    MainWidgetsSummaryInfo(CentralTabWidget *centralTabWidget, QObject *parent);

    int unreadTextMessagesCount() const override;
    bool isOneOrMoreNetworksOnline() const override;
    bool isAllNetworksOnline() const override;
    bool isTalkToAnyRoomEnabled() const override;

private slots:
    void onMainWidgetCreated(MainWidget *mainWidget);
    void onMainWidgetIsAboutToBeDestroyed();
    void onNetworkStateChanged();
    void onModelEvent(const ModelEvent &event);

private:
    CentralTabWidget *m_centralTabWidget;

    void connectMainWidget(MainWidget *mainWidget);
};
