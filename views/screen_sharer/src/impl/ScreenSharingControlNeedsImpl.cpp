/*
 * Supplies the control window with the room's viewers and keeps the set of those who have remote
 * control. Changes to the set go through storeUsers, which updates the room's summary, the hot
 * key, the listeners and the server in that order. Engine events take out users who are deleted or
 * leave the room, and model events restore the summary entry. Login events, mine or a
 * controller's, send the set to the server again.
 */
#include "impl/ScreenSharingControlNeedsImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "RoomPool.h"
#include "RoomRemoteControlSummary.h"
#include "UserEngine.h"
#include "UserPictureCache.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/GlobalHotkeyInterceptor.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"

namespace csp = client_server_protocol;

namespace screen_sharer_impl {

namespace {

// Side of the square viewer picture asked of the picture cache.
constexpr int PictureSizeDip = 24;

} // namespace

ScreenSharingControlNeedsImpl::ScreenSharingControlNeedsImpl(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : ScreenSharingControlNeeds(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    connect(viewContext->network(), &Network::networkStateChanged, this,
            &ScreenSharingControlNeedsImpl::onNetworkStateChanged);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &ScreenSharingControlNeedsImpl::onEngineEvent);
    connect(viewContext->model(), &Model::modelEvent, this, &ScreenSharingControlNeedsImpl::onModelEvent);
    // The cache is not tied to this room, so its signal goes through the checked emitter, which
    // drops my own picture and those of users outside the room.
    connect(UserPictureCache::instance(viewContext), &UserPictureCache::userPictureChanged, this,
            &ScreenSharingControlNeedsImpl::emitViewerUserChangedChecked);
}

ScreenSharingControlNeedsImpl::~ScreenSharingControlNeedsImpl()
{
    // Ends every grant while the members are still alive, so the summary and, when logged in, the
    // server are told that nobody has control any more.
    disableRemoteControlForAllUsers();
    delete m_hotkeyInterceptor;
}

qint64 ScreenSharingControlNeedsImpl::myUserId() const
{
    return m_viewContext->model()->myUserId();
}

ScreenViewerUser ScreenSharingControlNeedsImpl::screenViewerUser(qint64 userId) const
{
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(userId);
    // A user the engine does not know gives a viewer with id -1, an empty name and no picture.
    if (user.isNull())
        return ScreenViewerUser(-1, QString(), QImage());
    const QImage picture = UserPictureCache::instance(m_viewContext)
                               ->userPicture(userId, QSize(PictureSizeDip, PictureSizeDip), PictureSizeDip / 2.0, 2.0,
                                             QColor());
    return ScreenViewerUser(userId, user.displayName(), picture);
}

QList<ScreenViewerUser> ScreenSharingControlNeedsImpl::screenViewerUsers() const
{
    UserSet users = m_viewContext->model()->engine()->userEngine()->usersByRoomId(m_roomId);
    users.removeByUserId(myUserId());
    QList<ScreenViewerUser> viewers;
    for (const User &user : users)
        viewers.append(screenViewerUser(user.userId()));
    return viewers;
}

FlatSet<qint64> ScreenSharingControlNeedsImpl::screenViewerWithRemoteControlUserIds() const
{
    return m_userIds;
}

void ScreenSharingControlNeedsImpl::setRemoteControlEnabledForScreenViewerUser(qint64 userId, bool enabled)
{
    // Requests for myself or for an unknown user are ignored, whether they grant or withdraw.
    if (userId == myUserId() || m_viewContext->model()->engine()->userEngine()->findUserByUserId(userId).isNull())
        return;
    FlatSet<qint64> userIds = m_userIds;
    if (enabled)
        userIds.insert(userId);
    else
        userIds.remove(userId);
    storeUsers(userIds);
}

void ScreenSharingControlNeedsImpl::setUsersWithRemoteControl(const FlatSet<qint64> &userIds)
{
    // The given set replaces the stored one and is not added to it: with {3} stored, passing {5,
    // 8} takes control from 3.
    FlatSet<qint64> withoutMe = userIds;
    withoutMe.remove(myUserId());
    storeUsers(withoutMe);
}

void ScreenSharingControlNeedsImpl::disableRemoteControlForAllUsers()
{
    storeUsers(FlatSet<qint64>());
}

void ScreenSharingControlNeedsImpl::storeUsers(const FlatSet<qint64> &userIds)
{
    // An unchanged set ends here without a signal or a request, for example when a user who
    // already has control is granted it again.
    if (userIds == m_userIds)
        return;
    // Stored before the steps below, since they read m_userIds. The model event that
    // mirrorIntoSummary can cause also compares the summary with this new value.
    m_userIds = userIds;
    mirrorIntoSummary();
    updateHotkeyInterceptor();
    emit screenViewerWithRemoteControlUserIdsChanged();
    sendSetRemoteControlEnabledRequest();
}

void ScreenSharingControlNeedsImpl::updateHotkeyInterceptor()
{
    // The hot key is held only while somebody has control: going from {} to {7} creates the
    // interceptor, {7} to {7, 9} keeps it, and going back to {} deletes it.
    if (m_userIds.isEmpty()) {
        delete m_hotkeyInterceptor;
        m_hotkeyInterceptor = nullptr;
    } else if (!m_hotkeyInterceptor) {
        m_hotkeyInterceptor = GlobalHotkeyInterceptor::createImpl(GlobalHotkeyInterceptor::CtrlAltF8, nullptr);
        connect(m_hotkeyInterceptor, &GlobalHotkeyInterceptor::keyCombinationIntercepted, this,
                &ScreenSharingControlNeedsImpl::onDisableRemoteControlHotKeyIntercepted);
    }
}

void ScreenSharingControlNeedsImpl::onDisableRemoteControlHotKeyIntercepted(bool *)
{
    // The interceptor is the sender and the grabber still walks its list: deleted later.
    if (GlobalHotkeyInterceptor *interceptor = std::exchange(m_hotkeyInterceptor, nullptr))
        interceptor->deleteLater();
    // m_hotkeyInterceptor is already null here, so updateHotkeyInterceptor, reached through
    // storeUsers, does not delete the sender while its signal is being handled.
    disableRemoteControlForAllUsers();
}

void ScreenSharingControlNeedsImpl::mirrorIntoSummary()
{
    RoomRemoteControlSummary *summary =
        m_viewContext->model()->roomPool()->getOrCreateCRoom(m_roomId)->roomRemoteControlSummary();
    // The comparison ends the circle: writing the entry brings a summary event, which leads back
    // here through onModelEvent and then finds both sets equal.
    if (summary->usersInControl(myUserId()) != m_userIds)
        summary->setRemoteControlEnabled(myUserId(), m_userIds);
}

void ScreenSharingControlNeedsImpl::sendSetRemoteControlEnabledRequest()
{
    Network *network = m_viewContext->network();
    // A change made while logged out is not queued. The request carries the whole set, so the one
    // sent by onNetworkStateChanged at the next login makes up for it.
    if (!network->isLoggedIn())
        return;
    network->sendUserTriggeredRequest(
        csp::SetRemoteControlEnabledRequest(csp::Request::nextRequestId(), m_roomId, m_userIds), this);
}

void ScreenSharingControlNeedsImpl::onNetworkStateChanged()
{
    if (m_viewContext->network()->networkState().value() == NetworkState::LoggedIn)
        sendSetRemoteControlEnabledRequest();
}

void ScreenSharingControlNeedsImpl::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::RoomRemoteControlSummaryChanged) {
        // Only this sharer changes my entry: anything else written there is put back.
        if (static_cast<const RoomRemoteControlSummaryChangedModelEvent &>(event).roomId() == m_roomId)
            mirrorIntoSummary();
    } else if (event.type() == ModelEventType::PresenceStatusChanged) {
        const auto &presence = static_cast<const PresenceStatusChangedModelEvent &>(event);
        // Sends the set again when a user with control comes back from logged out to logged in. A
        // change between two logged-in statuses sends nothing.
        if (m_userIds.contains(presence.userId()) && !presence.oldPresenceStatus().isLoggedIn()
            && presence.presenceStatus().isLoggedIn())
            sendSetRemoteControlEnabledRequest();
    }
}

void ScreenSharingControlNeedsImpl::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::UserCreated:
        emitViewerUserChangedChecked(static_cast<const UserCreatedEngineEvent &>(event).userId());
        break;
    case EngineEventType::UserUpdated:
        emitViewerUserChangedChecked(static_cast<const UserUpdatedEngineEvent &>(event).user().userId());
        break;
    case EngineEventType::UserDeleted: {
        const qint64 userId = static_cast<const UserDeletedEngineEvent &>(event).userId();
        // Changed in a copy, because storeUsers compares its argument with m_userIds and would
        // take a set edited in place for unchanged.
        FlatSet<qint64> userIds = m_userIds;
        if (userIds.remove(userId))
            storeUsers(userIds);
        // Emitted without the room check, which needs a relation that a deleted user may no longer
        // have.
        emit screenViewerUserChanged(userId);
        break;
    }
    case EngineEventType::UserToRoomRelationCreated: {
        const auto &created = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
        if (created.roomId() == m_roomId)
            emit screenViewerUserChanged(created.userId());
        break;
    }
    case EngineEventType::UserToRoomRelationDeleted: {
        const auto &deleted = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
        // Leaving another room does not affect control in this one.
        if (deleted.roomId() != m_roomId)
            break;
        FlatSet<qint64> userIds = m_userIds;
        if (userIds.remove(deleted.userId()))
            storeUsers(userIds);
        // The relation is what isUserInRoom looks for, so the checked emitter could drop this
        // signal and the control window would not learn that the viewer left.
        emit screenViewerUserChanged(deleted.userId());
        break;
    }
    default:
        break;
    }
}

void ScreenSharingControlNeedsImpl::emitViewerUserChangedChecked(qint64 userId)
{
    // Filters events that concern users in general down to the viewers of this room, me excluded.
    if (userId != myUserId() && isUserInRoom(userId))
        emit screenViewerUserChanged(userId);
}

bool ScreenSharingControlNeedsImpl::isUserInRoom(qint64 userId) const
{
    return !m_viewContext->model()
                ->engine()
                ->userToRoomRelationEngine()
                ->findUserToRoomRelationByUserIdAndRoomId(userId, m_roomId)
                .isNull();
}

} // namespace screen_sharer_impl
