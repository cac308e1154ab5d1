#pragma once

#include "RequestWatcher.h"
#include "core/Response.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ControllerNeeds;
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

    AbstractSyncRoutine(const QString &name, ControllerNeeds *needs, QObject *parent);

    const QString &name() const { return m_name; }
    double progress() const { return m_progress; }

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
    // The critical line of a pass that changed nothing and would repeat for ever.
    void logNoProgress(const QString &what) const;

    // Hands the request's response to the handler while the routine lives; a response
    // of another type is logged and goes no further.
    template <typename ResponseType, typename Routine>
    void expectResponse(RequestWatcher *watcher, void (Routine::*handler)(const ResponseType &),
                        const char *expectedName)
    {
        QPointer<Routine> self(static_cast<Routine *>(this));
        connect(watcher, &RequestWatcher::response, watcher,
                [self, handler, expectedName](const client_server_protocol::Response &response) {
                    if (self.isNull())
                        return;
                    if (response.type() != ResponseType::kType) {
                        logUnexpectedResponse(response, expectedName);
                        return;
                    }
                    if (response.error().hasError())
                        logErrorResponse(response);
                    (self.data()->*handler)(static_cast<const ResponseType &>(response));
                });
    }
    static void logErrorResponse(const client_server_protocol::Response &response);

    ControllerNeeds *m_needs;

private:
    QString m_name;
    double m_progress = 0.0;
};

} // namespace controller_impl
