/*
 * Public front of the instance guard that passes its calls on to
 * SingleApplicationInstanceGuardImpl, whose constructor settles the role, so isPrimary can be
 * asked right after construction.
 */
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuardImpl.h"

#include "misc/ApplicationOwnedInstance.h"

SingleApplicationInstanceGuard::SingleApplicationInstanceGuard(QObject *parent)
    : QObject(parent)
    , m_impl(new SingleApplicationInstanceGuardImpl(this))
{
    // Queued, so a message reaches receivers from the event loop and not from within the socket
    // reading code.
    connect(m_impl, &SingleApplicationInstanceGuardImpl::messageFromSecondary, this,
            &SingleApplicationInstanceGuard::emitMessageFromSecondary, Qt::QueuedConnection);
}

SingleApplicationInstanceGuard *SingleApplicationInstanceGuard::global()
{
    return applicationOwnedInstance<SingleApplicationInstanceGuard>();
}

bool SingleApplicationInstanceGuard::isPrimary() const
{
    return m_impl->isPrimary();
}

void SingleApplicationInstanceGuard::sendMessage(const QByteArray &message)
{
    // Without a connected socket, as in a primary, the message is dropped silently.
    m_impl->sendMessage(message);
}

void SingleApplicationInstanceGuard::emitMessageFromSecondary(const QByteArray &message)
{
    emit messageFromSecondary(message);
}
