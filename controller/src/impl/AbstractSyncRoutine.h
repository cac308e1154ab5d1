#pragma once

#include "RequestWatcher.h"
#include "core/Response.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <iterator>

class ControllerNeeds;
class GreenTimer;
class Engine;
class Network;

namespace controller_impl {

// One step of a synchronisation cycle: a named, self-deleting object with a progress.
// A subclass ends its work by emitting finished(); the routine then reports 1.0 and
// deletes itself on the next timer tick.
class AbstractSyncRoutine : public QObject
{
    Q_OBJECT

public:
    // Page size and batch size of the synchronisation.
    static constexpr int PageSize = 100;
    // The pauses before the pass starts again after a request that ended without its
    // answer; the routine gives up at the next such request.
    static constexpr int RetryDelaysMs[] = {1000, 2000, 4000};
    static constexpr int MaxLostAnswers = int(std::size(RetryDelaysMs)) + 1;

    AbstractSyncRoutine(const QString &name, ControllerNeeds *needs, QObject *parent);

    const QString &name() const { return m_name; }
    double progress() const { return m_progress; }
    // False once the routine gave up short of its goal (lost answers, no progress).
    bool isComplete() const { return m_isComplete; }

signals:
    void progressChanged();
    void finished();

public slots:
    virtual void startAndDeleteWhenFinished() = 0;
    void onFinished();

protected:
    // done / total when 0 <= done <= total and total > 0, else 0.0; always signals.
    void setProgress(qint64 done, qint64 total);
    Engine *engine() const;
    Network *network() const;

    // The critical line of a response of an unexpected type.
    static void logUnexpectedResponse(const client_server_protocol::Response &response, const char *expected);
    // The critical line of a pass that changed nothing and would repeat for ever; the
    // routine counts as incomplete.
    void logNoProgress(const QString &what);

    // Hands the request's response to the handler while the routine lives. A request
    // that ends without its answer (time-out, cancellation, a reply of another type)
    // counts as a lost answer (onAnswerLost).
    template <typename ResponseType, typename Routine>
    void expectResponse(RequestWatcher *watcher, void (Routine::*handler)(const ResponseType &),
                        const char *expectedName)
    {
        Routine *self = static_cast<Routine *>(this);
        RequestWatcher::follow(
            watcher, this,
            [this, self, handler, expectedName](const client_server_protocol::Response &response) {
                if (response.type() != ResponseType::kType) {
                    logUnexpectedResponse(response, expectedName);
                    onAnswerLost(expectedName);
                    return;
                }
                if (response.error().hasError())
                    logErrorResponse(response);
                (self->*handler)(static_cast<const ResponseType &>(response));
            },
            [this, expectedName] { onAnswerLost(expectedName); });
    }
    static void logErrorResponse(const client_server_protocol::Response &response);

    // A request of the routine ended without its answer: the pass starts again after a
    // pause (restartPass); after MaxLostAnswers such requests the routine gives up with a
    // log line and finishes, so that the cycle never waits for an answer that is lost.
    void onAnswerLost(const char *expectedName);
    // Starts the routine's work afresh; by default as at its start.
    virtual void restartPass();

    ControllerNeeds *m_needs;

private:
    QString m_name;
    double m_progress = 0.0;
    bool m_hasFinished = false;
    bool m_isComplete = true;
    int m_lostAnswerCount = 0;
    GreenTimer *m_retryTimer = nullptr;
};

} // namespace controller_impl
