/*
 * Builds the interaction routines on the shared needs object and keeps at most one synchronizer at
 * work. Login, a sync notice from the server, storage recovery and direct calls all go through
 * startSyncCycle, which drops a cycle still running and begins a new one. The storage recovery
 * hears of each cycle's start and end, and can ask for a cycle itself. File workflows are handed
 * on to the upload routine.
 */
#include "impl/ControllerImpl.h"

#include "ControllerNeeds.h"
#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "impl/AttachmentInteractionRoutines.h"
#include "impl/DiagnosticsInteractionRoutine.h"
#include "impl/IntercomInteractionRoutine.h"
#include "impl/LocalDataItemInteractionRoutine.h"
#include "impl/MiscInteractionRoutine.h"
#include "impl/PresenceStatusInteractionRoutine.h"
#include "impl/ServerPropertyInteractionRoutine.h"
#include "impl/StorageRecovery.h"
#include "impl/Synchronizer.h"
#include "impl/TextMessageInteractionRoutine.h"
#include "impl/TypingStateInteractionRoutine.h"
#include "impl/UserSessionInfoInteractionRoutine.h"

#include "DataSyncRequiredEvent.h"
#include "ServerErrorEvent.h"

#include <QDebug>

namespace controller_impl {

ControllerImpl::ControllerImpl(ControllerNeeds *needs)
    : m_needs(needs)
    , m_model(needs->model())
    , m_network(needs->network())
{
    // The order fixes the order in which the routines see every signal.
    new TextMessageInteractionRoutine(needs, this);
    new LocalDataItemInteractionRoutine(needs, this, this);
    // The one routine kept by pointer, because the two file workflows below are forwarded to it.
    m_attachmentUploadRoutine = new AttachmentUploadInteractionRoutine(needs, this);
    new AttachmentMetadataParserInteractionRoutine(needs, this);
    new AttachmentMiscInteractionRoutine(needs, this);
    new IntercomInteractionRoutine(needs, this);
    new TypingStateInteractionRoutine(needs, this);
    new MiscInteractionRoutine(needs, this);
    new DiagnosticsInteractionRoutine(needs, this);
    new ServerPropertyInteractionRoutine(needs, this);
    new UserSessionInfoInteractionRoutine(needs, this);
    new PresenceStatusInteractionRoutine(needs, this);

    // The callbacks tell whether a synchronizer exists, start a cycle, and let the model know that
    // the storage has recovered.
    m_storageRecovery = new StorageRecovery(
        [this] { return !m_synchronizer.isNull(); },
        [this] {
            // While logged out the request is dropped; the next login starts a cycle anyway.
            if (m_network->isLoggedIn())
                startSyncCycle();
        },
        [this] { m_model->onStorageRecovered(); }, this);
    connect(m_model, &Model::modelEvent, this, [this](const ModelEvent &event) {
        if (event.type() == ModelEventType::StorageFailed)
            m_storageRecovery->onStorageFailed();
    });

    // Qt runs directly connected slots in connection order, so routines that connected to these
    // signals in their constructors see them before the controller does.
    connect(m_network, &Network::networkStateChanged, this, &ControllerImpl::onNetworkStateChanged);
    connect(m_network, &Network::networkMessage, this, &ControllerImpl::onIncomingMessage);

    // With the login already done, no state change would come to start the first cycle.
    if (m_network->isLoggedIn())
        startSyncCycle();
}

ControllerImpl::~ControllerImpl()
{
    // Ends the cycle while the controller's members still exist; ~QObject deletes children only
    // after they are gone. Deleting null does nothing.
    delete m_synchronizer.data();
}

void ControllerImpl::startSyncCycle()
{
    // A cycle that is still running is abandoned, not awaited. If it has already deleted itself,
    // the QPointer is null and nothing is deleted twice.
    delete m_synchronizer.data();
    m_synchronizer = new Synchronizer(m_needs, this);
    connect(m_synchronizer.data(), &Synchronizer::syncProgressInfoChanged, this,
            &Controller::syncProgressInfoChanged);
    connect(m_synchronizer.data(), &Synchronizer::ended, m_storageRecovery, &StorageRecovery::onCycleEnded);
    // The connections and this call come before the start, so a cycle that ends at once is still
    // reported, and its start before its end.
    m_storageRecovery->onCycleStarted();
    m_synchronizer->startAndDeleteWhenFinished();
}

void ControllerImpl::startForceSyncUsers()
{
    UserEngine *userEngine = m_model->engine()->userEngine();
    // The loop walks this local copy, so updateUser can change the engine's users meanwhile.
    const UserSet users = userEngine->allUsers();
    for (const User &user : users.list()) {
        // Only the modification time changes: 5000 becomes 5001 and no longer equals a server time
        // of 5000. The other fields are carried over.
        userEngine->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                                    user.isAdmin(), user.properties(), user.createdUtcMillis(),
                                    user.lastModifiedUtcMillis() + 1));
    }
    startSyncCycle();
}

const SyncProgressInfo &ControllerImpl::syncProgressInfo() const
{
    // A reference is returned, so the idle value must outlive the call.
    static const SyncProgressInfo nullInfo;
    if (m_synchronizer.isNull())
        return nullInfo;
    return m_synchronizer->syncProgressInfo();
}

void ControllerImpl::startAttachFilesWorkflow(qint64 textMessageId, const QStringList &filePathNames)
{
    m_attachmentUploadRoutine->startAttachFilesWorkflow(textMessageId, filePathNames);
}

void ControllerImpl::startSendFilesWorkflow(qint64 roomId, const QStringList &filePathNames)
{
    m_attachmentUploadRoutine->startSendFilesWorkflow(roomId, filePathNames);
}

void ControllerImpl::onNetworkStateChanged()
{
    const NetworkState state = m_network->networkState();
    // States that are neither offline nor logged in, such as those on the way to a login, change
    // nothing here.
    if (state.isOfflineOrServerUnreachable()) {
        m_model->onLoggedOut();
    } else if (state == NetworkState::LoggedIn) {
        startSyncCycle();
        m_model->engine()->serverPropertyEngine()->setServerId(m_network->serverInfo().serverId());
    }
}

void ControllerImpl::onIncomingMessage(const client_server_protocol::NetworkMessage &message)
{
    using client_server_protocol::NetworkMessageType;
    switch (message.type()) {
    case NetworkMessageType::DataSyncRequiredEvent:
        process(static_cast<const client_server_protocol::DataSyncRequiredEvent &>(message));
        break;
    case NetworkMessageType::ServerErrorEvent:
        process(static_cast<const client_server_protocol::ServerErrorEvent &>(message));
        break;
    default:
        break;
    }
}

void ControllerImpl::process(const client_server_protocol::DataSyncRequiredEvent &)
{
    // A notice that arrives during a cycle restarts it, so a change in a part already compared is
    // not missed.
    startSyncCycle();
}

void ControllerImpl::process(const client_server_protocol::ServerErrorEvent &event)
{
    qCritical().noquote() << event.toString();
}

} // namespace controller_impl
