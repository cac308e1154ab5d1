/*
 * Shared base of the synchronisation steps: it tracks progress, ends a step through the finished
 * signal and restarts the pass when an answer is lost. Each loss is counted and followed by a
 * delay, until the limit ends the step as incomplete. Emitting finished is the single way out, as
 * its slot stops the retry timer and schedules the deletion.
 */
#include "impl/AbstractSyncRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "core/Response.h"
#include "impl/NextTick.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

namespace controller_impl {

AbstractSyncRoutine::AbstractSyncRoutine(const QString &name, ControllerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
    , m_name(name)
{
    // Connected first, so with direct connections this slot runs before those of later listeners,
    // which then already see the final progress.
    connect(this, &AbstractSyncRoutine::finished, this, &AbstractSyncRoutine::onFinished);
}

void AbstractSyncRoutine::onFinished()
{
    m_hasFinished = true;
    // The timer exists only after a lost answer; left running, it could restart a finished step.
    if (m_retryTimer)
        m_retryTimer->stop();
    m_progress = 1.0;
    emit progressChanged();
    // Deletion waits because the code that emitted finished, and its other receivers, may still be
    // using this object.
    callOnNextTick(static_cast<QObject *>(this), &QObject::deleteLater);
}

void AbstractSyncRoutine::setProgress(qint64 done, qint64 total)
{
    // 3 of 4 gives 0.75; 5 of 4, a negative count or a zero total gives 0.0, which also rules out
    // a division by zero.
    if (done >= 0 && done <= total && total > 0)
        m_progress = static_cast<double>(done) / static_cast<double>(total);
    else
        m_progress = 0.0;
    emit progressChanged();
}

Engine *AbstractSyncRoutine::engine() const
{
    return m_needs->model()->engine();
}

Network *AbstractSyncRoutine::network() const
{
    return m_needs->network();
}

void AbstractSyncRoutine::logUnexpectedResponse(const client_server_protocol::Response &response,
                                                const char *expected)
{
    qCritical().noquote() << "Unexpected response type:" << ('"' + response.type().name() + '"') << "while"
                          << expected << "expected";
}

void AbstractSyncRoutine::logErrorResponse(const client_server_protocol::Response &response)
{
    qCritical().noquote() << "Error response:" << response.type().name() << response.error().toString();
}

void AbstractSyncRoutine::onAnswerLost(const char *expectedName)
{
    if (m_hasFinished)
        return;
    // The count includes this loss, so the first one uses delay 0 of the table and RetryDelaysMs
    // needs at least MaxLostAnswers - 1 entries.
    if (++m_lostAnswerCount >= MaxLostAnswers) {
        qCritical().noquote() << m_name << "got no" << expectedName << "from the server;" << m_lostAnswerCount
                              << "answers were lost; the step ends unfinished";
        // Has to be set before the signal, since receivers run during the emit; progress still
        // goes to 1.0, so this flag alone marks the step as unfinished.
        m_isComplete = false;
        emit finished();
        return;
    }
    const int delayMs = RetryDelaysMs[m_lostAnswerCount - 1];
    qWarning().noquote() << m_name << "got no" << expectedName << "from the server; the pass starts again in"
                         << delayMs << "ms";
    if (!m_retryTimer) {
        m_retryTimer = new GreenTimer(this);
        m_retryTimer->setSingleShot(true);
        connect(m_retryTimer, &GreenTimer::timeout, this, &AbstractSyncRoutine::restartPass);
    }
    m_retryTimer->start(delayMs);
}

void AbstractSyncRoutine::restartPass()
{
    startAndDeleteWhenFinished();
}

void AbstractSyncRoutine::logNoProgress(const QString &what)
{
    // Only marks and logs: finished is not emitted here, so the caller still has to end the step.
    m_isComplete = false;
    qCritical().noquote() << m_name << "makes no progress and stops:" << what;
}

} // namespace controller_impl
