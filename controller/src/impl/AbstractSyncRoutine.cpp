#include "impl/AbstractSyncRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "core/Response.h"
#include "impl/NextTick.h"

#include <QDebug>

namespace controller_impl {

AbstractSyncRoutine::AbstractSyncRoutine(const QString &name, ControllerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
    , m_name(name)
{
    connect(this, &AbstractSyncRoutine::finished, this, &AbstractSyncRoutine::onFinished);
}

void AbstractSyncRoutine::onFinished()
{
    m_progress = 1.0;
    emit progressChanged();
    callOnNextTick(static_cast<QObject *>(this), &QObject::deleteLater);
}

void AbstractSyncRoutine::setProgress(qint64 done, qint64 total)
{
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

void AbstractSyncRoutine::logNoProgress(const QString &what) const
{
    qCritical().noquote() << m_name << "makes no progress and stops:" << what;
}

} // namespace controller_impl
