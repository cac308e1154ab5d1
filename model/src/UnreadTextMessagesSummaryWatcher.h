#pragma once

#include "UnreadTextMessagesSummary.h"

#include <QObject>

class EngineEvent;
class Model;
class RefreshTimer;

// My unread messages per room, recomputed once after a burst of engine events and
// announced on the model's signal when they differ. When my user id changes (a login), the
// next engine event recomputes them at once: the store is read for my user while it holds
// the least of what the login brings, and follows every write from then on.
class UnreadTextMessagesSummaryWatcher : public QObject
{
public:
    UnreadTextMessagesSummaryWatcher(Model *model, QObject *parent);

    // Runs a pending refresh first, so the answer is never older than the last event.
    UnreadTextMessagesSummary unreadTextMessagesSummary();
    void refresh();
    void onEngineEvent(const EngineEvent &event);

private:
    void refreshFor(bool isForNewUser);

    Model *m_model;
    RefreshTimer *m_refreshTimer;
    UnreadTextMessagesSummary m_summary;
    // The user the summary was last computed for.
    qint64 m_summaryUserId = -1;
};
