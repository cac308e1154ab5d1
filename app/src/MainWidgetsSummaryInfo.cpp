/*
 * Combines the state of the open main widgets into the figures of a tray summary. Nothing is
 * cached: each query walks the tab widget's current list, and updated() carries no values, so
 * listeners have to query again. The slots turn changes in networks, models and the set of widgets
 * into that one signal.
 */
#include "MainWidgetsSummaryInfo.h"

#include "CentralTabWidget.h"
#include "MainWidget.h"
#include "Model.h"
#include "ModelEvent.h"
#include "ModelUtil.h"
#include "Network.h"
#include "UnreadTextMessagesSummary.h"
#include "ViewContext.h"
#include "time_util/GreenTimer.h"

MainWidgetsSummaryInfo::MainWidgetsSummaryInfo(CentralTabWidget *centralTabWidget, QObject *parent)
    : TraySummary(parent)
    , m_centralTabWidget(centralTabWidget)
{
    connect(m_centralTabWidget, &CentralTabWidget::mainWidgetCreated, this, &MainWidgetsSummaryInfo::onMainWidgetCreated);
    // Widgets made before this object existed are connected here, as the signal above reports only
    // later ones.
    for (MainWidget *mainWidget : m_centralTabWidget->mainWidgets())
        connectMainWidget(mainWidget);
}

int MainWidgetsSummaryInfo::unreadTextMessagesCount() const
{
    int count = 0;
    // Three profiles with 2, 0 and 3 unread messages give 5; without main widgets the result is 0.
    for (MainWidget *mainWidget : m_centralTabWidget->mainWidgets())
        count += mainWidget->viewContext()->model()->unreadTextMessagesSummary().unreadTextMessagesTotalCount();
    return count;
}

bool MainWidgetsSummaryInfo::isOneOrMoreNetworksOnline() const
{
    for (MainWidget *mainWidget : m_centralTabWidget->mainWidgets()) {
        if (mainWidget->viewContext()->network()->isLoggedIn())
            return true;
    }
    return false;
}

bool MainWidgetsSummaryInfo::isAllNetworksOnline() const
{
    const QList<MainWidget *> mainWidgets = m_centralTabWidget->mainWidgets();
    // Without this check an empty list would pass the loop and count as all online.
    if (mainWidgets.isEmpty())
        return false;
    for (MainWidget *mainWidget : mainWidgets) {
        if (!mainWidget->viewContext()->network()->isLoggedIn())
            return false;
    }
    return true;
}

bool MainWidgetsSummaryInfo::isTalkToAnyRoomEnabled() const
{
    for (MainWidget *mainWidget : m_centralTabWidget->mainWidgets()) {
        if (ModelUtil::isTalkToAnyRoomEnabled(mainWidget->viewContext()->model()))
            return true;
    }
    return false;
}

void MainWidgetsSummaryInfo::connectMainWidget(MainWidget *mainWidget)
{
    ViewContext *viewContext = mainWidget->viewContext();
    connect(viewContext->network(), &Network::networkStateChanged, this, &MainWidgetsSummaryInfo::onNetworkStateChanged);
    connect(viewContext->model(), &Model::modelEvent, this, &MainWidgetsSummaryInfo::onModelEvent);
    connect(mainWidget, &MainWidget::isAboutToBeDestroyed, this, &MainWidgetsSummaryInfo::onMainWidgetIsAboutToBeDestroyed);
}

void MainWidgetsSummaryInfo::onMainWidgetCreated(MainWidget *mainWidget)
{
    connectMainWidget(mainWidget);
    emit updated();
}

void MainWidgetsSummaryInfo::onMainWidgetIsAboutToBeDestroyed()
{
    // The figures are read again once the widget has gone.
    auto *timer = new GreenTimer(this);
    // Even at interval 0 the timer fires from the event loop, after this slot has returned.
    timer->setInterval(0);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, [this, timer] {
        emit updated();
        // The timer is still emitting timeout here, so its deletion has to wait.
        timer->deleteLater();
    });
    timer->start();
}

void MainWidgetsSummaryInfo::onNetworkStateChanged()
{
    emit updated();
}

void MainWidgetsSummaryInfo::onModelEvent(const ModelEvent &event)
{
    // A figure that depends on other model data needs its event type added here, or listeners keep
    // showing the old value.
    if (event.type() == ModelEventType::UnreadTextMessagesSummaryChanged
        || event.type() == ModelEventType::MasterIntercomStateChanged)
        emit updated();
}
