/*
 * Gathers the runtime parts of one profile around its engine and relays what they announce through
 * a single signal, modelEvent. Engine events come in through onEngineEvent, which picks out the
 * creation of my own user; events of the connected parts come in through onModelEvent, which
 * passes them on and keeps my intercom summary up to date. The setters store first and emit
 * second, so a receiver that reads the model back sees the new value.
 */
#include "Model.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "ModelEvents.h"
#include "MyUserWatcher.h"
#include "NavigationHistory.h"
#include "RoomPool.h"
#include "call/CallPeers.h"
#include "RoomRemoteControlSummary.h"
#include "UserPool.h"
#include "TextMessageEngine.h"
#include "UnreadTextMessagesSummaryWatcher.h"
#include "User.h"
#include "UserEngine.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "entity_watchers/RoomsDisplayNamesWatcher.h"

#include <QDebug>

Model::Model(const QString &userName, const ModelConfig &modelConfig, Engine *engine, Network *network)
    : QObject(nullptr)
    , m_userName(userName)
    , m_modelConfig(modelConfig)
    , m_engine(engine)
    , m_network(network)
{
    // The order of construction matters: the part pointers assigned in this body, apart from the
    // call finalizer, hold no valid value until their line has run. A part that uses the model in
    // its own constructor can reach only the parts built above it. myUserId() and myUser() go
    // through this watcher, so it comes first.
    m_myUserWatcher = new MyUserWatcher(m_userName, m_engine, m_network, this);
    connect(m_engine, &Engine::engineEvent, this, &Model::onEngineEvent);
    connect(m_engine, &Engine::storageFailed, this, [this](const QString &errorText) {
        // Set before the emit, so that receivers of the event already read isLocalCopyIncomplete()
        // as true.
        m_isLocalCopyIncomplete = true;
        emit modelEvent(StorageFailedModelEvent(errorText));
    });
    connect(m_myUserWatcher, &MyUserWatcher::modelEvent, this, &Model::onModelEvent);
    m_userPool = new UserPool(this);
    connect(m_userPool, &UserPool::modelEvent, this, &Model::onModelEvent);
    m_roomPool = new RoomPool(this);
    connect(m_roomPool, &RoomPool::modelEvent, this, &Model::onModelEvent);
    m_attachmentUploadProgressPool = new AttachmentUploadProgressPool(m_engine, this);
    connect(m_attachmentUploadProgressPool, &AttachmentUploadProgressPool::modelEvent, this, &Model::onModelEvent);
    // The pool revives unfinished downloads as it is built; its events already reach the
    // model's signal.
    m_attachmentDownloaderPool = new AttachmentDownloaderPool(this);
    connect(m_attachmentDownloaderPool, &AttachmentDownloaderPool::modelEvent, this, &Model::onModelEvent);
    m_unreadTextMessagesSummaryWatcher = new UnreadTextMessagesSummaryWatcher(this, this);
    m_navigationHistory = new NavigationHistory(this, this);
    connect(m_navigationHistory, &NavigationHistory::modelEvent, this, &Model::onModelEvent);
    // From here on the engine is a child of the model, and QObject deletes it after the body of
    // ~Model() has run.
    m_engine->setParent(this);
    m_offlineTimeoutCallFinalizer = new OfflineTimeoutCallFinalizer(this);
}

Model::~Model()
{
    // Parts that follow the engine go before it.
    delete m_navigationHistory;
    // Explicit deletes are needed because the engine is a child as well, and QObject would
    // otherwise delete it together with these parts in child order. Each deleted part removes
    // itself from the child list, so none is deleted twice.
    delete m_unreadTextMessagesSummaryWatcher;
    delete m_attachmentDownloaderPool;
    delete m_attachmentUploadProgressPool;
    delete m_roomPool;
    delete m_userPool;
    delete m_myUserWatcher;
}

qint64 Model::myUserId() const
{
    return m_myUserWatcher->myUserId();
}

User Model::myUser() const
{
    return m_myUserWatcher->myUser();
}

UnreadTextMessagesSummary Model::unreadTextMessagesSummary() const
{
    return m_unreadTextMessagesSummaryWatcher->unreadTextMessagesSummary();
}

QString Model::roomDisplayName(qint64 roomId) const
{
    return RoomsDisplayNamesWatcher::instance(m_engine)->roomDisplayName(roomId, myUserId());
}

bool Model::isMyTextMessage(qint64 textMessageId) const
{
    const TextMessage message = m_engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return false;
    }
    return message.userId() == myUserId();
}

void Model::setPingTimes(const PingTimes &pingTimes)
{
    // Equal times are dropped without an event, so setting the same value repeatedly costs
    // receivers nothing.
    if (pingTimes == m_pingTimes)
        return;
    m_pingTimes = pingTimes;
    emit modelEvent(PingTimesChangedModelEvent());
}

void Model::setUserSessionInfoList(const UserSessionInfoList &userSessionInfoList)
{
    if (userSessionInfoList == m_userSessionInfoList)
        return;
    m_userSessionInfoList = userSessionInfoList;
    emit modelEvent(UserSessionInfoListChangedModelEvent());
}

void Model::onLoggedOut()
{
    m_userPool->onNetworkStateChangedToNotOnline();
    for (CRoom *cRoom : m_roomPool->cRooms())
        cRoom->roomRemoteControlSummary()->clearSummary();
    // Goes through the setter, so the event is sent only if the list was not empty already.
    setUserSessionInfoList(UserSessionInfoList());
}

void Model::onStorageRecovered()
{
    // May be called after any recovery: without an earlier storage failure it does nothing, and
    // after one it announces the recovery once.
    if (!m_isLocalCopyIncomplete)
        return;
    m_isLocalCopyIncomplete = false;
    emit modelEvent(StorageRecoveredModelEvent());
}

void Model::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::UserCreated)
        return;
    // The cast relies on the type check above.
    const qint64 userId = static_cast<const UserCreatedEngineEvent &>(event).userId();
    const User user = m_engine->userEngine()->findUserByUserId(userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return;
    }
    // Matched by name, as the model is built with my user name and not with an id.
    if (user.userName() == m_userName)
        emit modelEvent(MyUserCreatedModelEvent());
}

void Model::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::MasterIntercomStateChanged) {
        emit modelEvent(event);
        return;
    }
    // Receivers of the room's event already read the new summary.
    const UserIntercomSummary old = m_masterUserIntercomSummary;
    // Recomputed over the whole pool, not adjusted for the one room that changed. The copy taken
    // above is needed because this line overwrites the member it is compared with.
    m_masterUserIntercomSummary = m_roomPool->summarizedMasterIntercomStates();
    emit modelEvent(event);
    // A room's switches can change while the summary over all rooms stays equal; then only the
    // room's event goes out.
    if (m_masterUserIntercomSummary != old)
        emit modelEvent(MyUserIntercomSummaryChangedEvent());
}
