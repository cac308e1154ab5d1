/*
 * Keeps one call manager per view context and starts the objects that react to calls. instance()
 * finds the manager again by its object name among the context's direct children, or creates it.
 * From then on the handlers and sound players work by themselves through signals, while the
 * command methods pass their arguments and the stored context on to CallActionHandler.
 */
#include "impl/call_manager/CallManagerImpl.h"

#include "ViewContext.h"
#include "impl/call_manager/CallActionHandler.h"
#include "impl/call_manager/CallPeersChangeHandler.h"
#include "impl/call_manager/IncomingDialingSoundPlayer.h"
#include "impl/call_manager/OutgoingDialingSoundPlayer.h"
#include "impl/call_manager/NativeCallServiceHandler.h"
#include "impl/call_manager/NetworkMessageHandler.h"
#include "prime/StringUtil.h"

namespace call_view_kit_impl {

CallManagerImpl::CallManagerImpl(ViewContext *viewContext)
    : CallManager(viewContext)
    , m_viewContext(viewContext)
{
    // No pointers are kept: the manager is the QObject parent and deletes them with itself. Qt
    // calls slots in the order of connection, so the sound players see a model event before
    // CallPeersChangeHandler, which may change the peers again.
    new NativeCallServiceHandler(viewContext, this);
    new IncomingDialingSoundPlayer(viewContext, this);
    new OutgoingDialingSoundPlayer(viewContext, this);
    new NetworkMessageHandler(viewContext, this);
    new CallPeersChangeHandler(viewContext, this);
}

CallManager *CallManagerImpl::instance(ViewContext *viewContext)
{
    // The lookup and setObjectName() below must use the same name, or a new manager would be
    // created on each call.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static CallManager* call_view_kit_impl::CallManagerImpl::instance(ViewContext*)"));
    if (auto *found = viewContext->findChild<CallManagerImpl *>(name, Qt::FindDirectChildrenOnly))
        return found;
    auto *manager = new CallManagerImpl(viewContext);
    // The name is set after construction, so a call of instance() from inside the constructor
    // would not find this manager and would build another.
    manager->setObjectName(name);
    return manager;
}

void CallManagerImpl::acceptIncomingCall(qint64 roomId, qint64 callerUserId)
{
    CallActionHandler::acceptIncomingCall(roomId, callerUserId, m_viewContext);
}

void CallManagerImpl::declineIncomingCall(qint64 roomId, qint64 callerUserId)
{
    CallActionHandler::declineIncomingCall(roomId, callerUserId, m_viewContext);
}

void CallManagerImpl::startOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds)
{
    CallActionHandler::startOutgoingDialing(roomId, calleeUserIds, m_viewContext);
}

void CallManagerImpl::cancelOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds)
{
    CallActionHandler::cancelOutgoingDialing(roomId, calleeUserIds, m_viewContext);
}

void CallManagerImpl::endCall(qint64 roomId)
{
    CallActionHandler::endCall(roomId, m_viewContext);
}

} // namespace call_view_kit_impl
