#include "IntercomState.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "UserToRoomRelationEngine.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace {

// Stops at the first shared id; an empty set on either side gives false.
bool intersects(const FlatSet<long long> &a, const FlatSet<long long> &b)
{
    for (const long long id : a) {
        if (b.contains(id))
            return true;
    }
    return false;
}

// The lookup matches type, object name and direct parenthood, so a watcher is found again only
// while it keeps its name and stays a direct child of the model.
template <typename Watcher>
Watcher *findDirectChild(Model *model, const QString &name)
{
    return model->findChild<Watcher *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

QString MasterIntercomState::toString() const
{
    // The class name is cut out of the signature text, so renaming the class means changing this
    // literal too.
    ToStringHelper helper(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("QString MasterIntercomState::toString() const")),
        QString());
    helper.append(QStringLiteral("m_isListenEnabled"), m_isListenEnabled);
    helper.append(QStringLiteral("m_isTalkEnabled"), m_isTalkEnabled);
    helper.append(QStringLiteral("m_isWatchVideoEnabled"), m_isWatchVideoEnabled);
    helper.append(QStringLiteral("m_isVideoStreamEnabled"), m_isVideoStreamEnabled);
    return helper.toString();
}

QString RoomIntercomSummary::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(
                              QStringLiteral("const QString RoomIntercomSummary::toString() const")),
                          QString());
    helper.append(QStringLiteral("m_listenInRoomUserIds"), m_listenInRoomUserIds);
    helper.append(QStringLiteral("m_talkToRoomUserIds"), m_talkToRoomUserIds);
    helper.append(QStringLiteral("m_watchVideoInRoomUserIds"), m_watchVideoInRoomUserIds);
    helper.append(QStringLiteral("m_streamVideoToRoomUserIds"), m_streamVideoToRoomUserIds);
    return helper.toString();
}

// Nothing is computed here: the stored summary stays empty until the first intercom change that
// touches the room.
RoomIntercomSummaryHolder::RoomIntercomSummaryHolder(CRoom *room)
    : QObject(room)
    , m_room(room)
{
    connect(room->pool()->model(), &Model::modelEvent, this, &RoomIntercomSummaryHolder::onModelEvent);
}

// Builds the summary from scratch by asking every member's own summary about this room, without
// touching the stored one. The four tests are independent, so a member can land in several sets or
// in none. In room 7, a user 5 who receives audio from {7, 9} and streams audio to {9} is added to
// the listeners but not to the talkers.
RoomIntercomSummary RoomIntercomSummaryHolder::createRoomIntercomSummary() const
{
    Model *model = m_room->pool()->model();
    const qint64 roomId = m_room->roomId();
    QList<qint64> listen, talk, watch, stream;
    for (const qint64 userId : model->engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId)) {
        const UserIntercomSummary &summary = model->userPool()->getOrCreateCUser(userId)->userIntercomSummary();
        if (summary.roomIdsToReceiveAudioFrom().contains(roomId))
            listen.append(userId);
        if (summary.roomIdsToStreamAudioTo().contains(roomId))
            talk.append(userId);
        if (summary.roomIdsToReceiveCameraFrom().contains(roomId))
            watch.append(userId);
        if (summary.roomIdsToStreamCameraTo().contains(roomId))
            stream.append(userId);
    }
    return RoomIntercomSummary(FlatSet<qint64>(listen), FlatSet<qint64>(talk), FlatSet<qint64>(watch),
                               FlatSet<qint64>(stream));
}

void RoomIntercomSummaryHolder::onModelEvent(const ModelEvent &event)
{
    // The type test must come first: the cast is valid only for this event type, and the short
    // circuit keeps it from running on others.
    if (event.type() != ModelEventType::UserIntercomSummaryChanged
        || !static_cast<const UserIntercomSummaryChangedModelEvent &>(event).affectedRoomIds().contains(
            m_room->roomId()))
        return;
    const RoomIntercomSummary summary = createRoomIntercomSummary();
    // A change may touch the room and still leave its four sets as they were; no event is sent
    // then.
    if (summary == m_roomIntercomSummary)
        return;
    m_roomIntercomSummary = summary;
    emit m_room->pool()->model()->modelEvent(RoomIntercomSummaryChangedModelEvent(m_room->roomId()));
}

// The name is the same for all models, but the search runs among the children of the given model,
// which makes the watcher unique per model. The model owns the result, so callers must not delete
// it.
IntercomRoutesWatcher *IntercomRoutesWatcher::instance(Model *model)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static IntercomRoutesWatcher* IntercomRoutesWatcher::instance(Model*)"));
    if (auto *watcher = findDirectChild<IntercomRoutesWatcher>(model, name))
        return watcher;
    auto *watcher = new IntercomRoutesWatcher(model);
    watcher->setObjectName(name);
    return watcher;
}

IntercomRoutesWatcher::IntercomRoutesWatcher(Model *model)
    : QObject(model)
    , m_model(model)
{
    connect(m_model, &Model::modelEvent, this, &IntercomRoutesWatcher::onModelEvent);
    // Made on first use, it starts from what the model knows by then.
    refresh();
}

void IntercomRoutesWatcher::onModelEvent(const ModelEvent &event)
{
    // Routes change with the others' summaries and with mine.
    if (event.type() == ModelEventType::UserIntercomSummaryChanged
        || event.type() == ModelEventType::MyUserIntercomSummaryChanged)
        refresh();
}

void IntercomRoutesWatcher::refresh()
{
    const UserIntercomSummary &mine = m_model->masterUserIntercomSummary();
    const qint64 myUserId = m_model->myUserId();
    bool audio = false;
    bool video = false;
    for (const CUser *user : m_model->userPool()->cUsers()) {
        if (user->userId() == myUserId)
            continue;
        const UserIntercomSummary &theirs = user->userIntercomSummary();
        // Once a flag is true it stays true and its sets are no longer compared; the loop goes on
        // for the other flag until both are found.
        audio = audio || intersects(theirs.roomIdsToReceiveAudioFrom(), mine.roomIdsToStreamAudioTo());
        video = video || intersects(theirs.roomIdsToReceiveCameraFrom(), mine.roomIdsToStreamCameraTo());
        if (audio && video)
            break;
    }
    if (audio == m_hasAudioRoutes && video == m_hasVideoRoutes)
        return;
    m_hasAudioRoutes = audio;
    m_hasVideoRoutes = video;
    emit changed();
}

CallebleUsersWatcher *CallebleUsersWatcher::instance(qint64 roomId, Model *model)
{
    static const QString prefix = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static CallebleUsersWatcher* CallebleUsersWatcher::instance(qint64, Model*)"));
    // The room id makes the name unique within the model: for room 12 it is the class name
    // followed by "12".
    const QString name = prefix + QString::number(roomId);
    if (auto *watcher = findDirectChild<CallebleUsersWatcher>(model, name))
        return watcher;
    auto *watcher = new CallebleUsersWatcher(roomId, model);
    watcher->setObjectName(name);
    return watcher;
}

// Subscribes before the first refresh. The signal of that refresh reaches nobody, as no caller has
// the pointer yet, so users of a new watcher must read the set once themselves.
CallebleUsersWatcher::CallebleUsersWatcher(qint64 roomId, Model *model)
    : QObject(model)
    , m_roomId(roomId)
    , m_model(model)
{
    connect(m_model, &Model::modelEvent, this, &CallebleUsersWatcher::onModelEvent);
    connect(m_model->engine(), &Engine::engineEvent, this, &CallebleUsersWatcher::onEngineEvent);
    refresh();
}

// Filters the room's members anew each time. With members 1 (me), 2 (logged out), 3 (logged in and
// receiving the room's audio) and 4 (logged in, not receiving it), the result is {4}.
void CallebleUsersWatcher::refresh()
{
    const qint64 myUserId = m_model->myUserId();
    QList<qint64> callable;
    for (const qint64 userId : m_model->engine()->userEngine()->userIdsByRoomId(m_roomId)) {
        if (userId == myUserId)
            continue;
        const CUser *user = m_model->userPool()->getOrCreateCUser(userId);
        if (!user->presenceStatus().isLoggedIn() || user->userIntercomSummary().roomIdsToReceiveAudioFrom().contains(m_roomId))
            continue;
        callable.append(userId);
    }
    const FlatSet<qint64> ids(callable);
    if (ids == m_callebleUserIds)
        return;
    m_callebleUserIds = ids;
    emit changed();
}

void CallebleUsersWatcher::onModelEvent(const ModelEvent &event)
{
    // These events are not narrowed to the room; a refresh that finds the same set stays silent,
    // so changes elsewhere cost a recomputation but no signal.
    if (event.type() == ModelEventType::PresenceStatusChanged || event.type() == ModelEventType::UserIntercomSummaryChanged)
        refresh();
}

void CallebleUsersWatcher::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    // No room is checked here, so the members are simply read again.
    case EngineEventType::UserDeleted:
        refresh();
        break;
    case EngineEventType::UserToRoomRelationCreated:
        if (static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).roomId() == m_roomId)
            refresh();
        break;
    case EngineEventType::UserToRoomRelationUpdated:
        if (static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).roomId() == m_roomId)
            refresh();
        break;
    case EngineEventType::UserToRoomRelationDeleted:
        if (static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).roomId() == m_roomId)
            refresh();
        break;
    case EngineEventType::RoomDeleted:
        if (static_cast<const RoomDeletedEngineEvent &>(event).roomId() == m_roomId) {
            refresh();
            setObjectName(QString()); // a later instance() builds a new watcher
            // Deletion is deferred because the object is still inside its own slot. Whoever keeps
            // the pointer must let go of it before control returns to the event loop.
            deleteLater();
        }
        break;
    default:
        break;
    }
}
