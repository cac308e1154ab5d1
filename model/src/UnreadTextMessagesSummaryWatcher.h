#pragma once

#include "UnreadTextMessagesSummary.h"

#include <QObject>

class EngineEvent;
class Model;
class RefreshTimer;

// My unread messages per room, recomputed once after a burst of engine events and
// announced on the model's signal when they differ.
class UnreadTextMessagesSummaryWatcher : public QObject
{
public:
    UnreadTextMessagesSummaryWatcher(Model *model, QObject *parent);

    // Runs a pending refresh first, so the answer is never older than the last event.
    UnreadTextMessagesSummary unreadTextMessagesSummary();
    void refresh();
    void onEngineEvent(const EngineEvent &event);

private:
    Model *m_model;
    RefreshTimer *m_refreshTimer;
    UnreadTextMessagesSummary m_summary;
};
