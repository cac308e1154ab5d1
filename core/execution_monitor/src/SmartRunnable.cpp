/*
 * Cancels tasks through the shared id set: an id is present from construction until cancellation
 * or destruction, and its absence is what counts as an interruption request.
 */
#include "SmartRunnable.h"

#include "ExecutionMonitor.h"
#include "SmartRunnableIdSet.h"

SmartRunnable::SmartRunnable()
    : m_smartRunnableId(SmartRunnableIdSet::global().insertNextSmartRunnableId())
{
}

SmartRunnable::~SmartRunnable()
{
    SmartRunnableIdSet::global().remove(m_smartRunnableId);
}

void SmartRunnable::run()
{
    // A task cancelled while still queued ends here, its body never entered.
    if (isInterruptionRequested())
        return;
    ExecutionMonitor::execute([this] { runMonitored(); });
}

bool SmartRunnable::isInterruptionRequested() const
{
    return !SmartRunnableIdSet::global().contains(m_smartRunnableId);
}

void SmartRunnable::requestInterruption(qint64 smartRunnableId)
{
    SmartRunnableIdSet::global().remove(smartRunnableId);
}
