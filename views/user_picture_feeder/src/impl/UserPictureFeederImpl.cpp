/*
 * Keeps one user's picture for one room up to date in a widget. Engine, model, camera and resize
 * events that concern this user lead to scheduleUserPictureUpdate, which copies the current state
 * into a new drawing task and starts it on the global pool. The finished image returns to
 * onDrawUserPictureTaskDone, which stores it and emits userPictureChanged. Cached images that an
 * event makes outdated must be removed before the update is scheduled, since the caches never
 * replace an image they hold.
 */
#include "impl/UserPictureFeederImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "LocalCameraVideoFrameHolder.h"
#include "Model.h"
#include "ModelEvents.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserPool.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/DrawUserPictureTask.h"
#include "impl/DrawUserPictureTaskRegistry.h"

#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace user_picture_feeder_impl {

// Each feeder takes the next value, so creating or destroying one feeder cannot cancel the tasks
// of another.
qint64 UserPictureFeederImpl::s_feederIdCounter = 0;

UserPictureFeederImpl::UserPictureFeederImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *widget,
                                             QObject *parent)
    : UserPictureFeeder(parent)
    , m_feederId(s_feederIdCounter++)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_widget(widget)
{
    Model *model = m_viewContext->model();
    connect(model->engine(), &Engine::engineEvent, this, &UserPictureFeederImpl::onEngineEvent);
    connect(model, &Model::modelEvent, this, &UserPictureFeederImpl::onModelEvent);
    connect(LocalCameraVideoFrameHolder::instance(m_viewContext), &LocalCameraVideoFrameHolder::changed, this,
            &UserPictureFeederImpl::onLocalCameraVideoFrameChanged);
    m_widget->installEventFilter(this);
}

UserPictureFeederImpl::~UserPictureFeederImpl()
{
    // Tasks still waiting will draw nothing. One already drawing runs on, but its connection ends
    // with this object, so its result goes nowhere.
    DrawUserPictureTaskRegistry::global()->cancelTasksByFeederId(m_feederId);
}

void UserPictureFeederImpl::setUserPictureOptions(const UserPictureOptions &options)
{
    if (options == m_options)
        return;
    m_options = options;
    // Several changes before control returns to the event loop share one timer and so one drawing,
    // made with the last options set.
    if (m_isOptionsUpdatePending)
        return;
    m_isOptionsUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_isOptionsUpdatePending = false;
        scheduleUserPictureUpdate();
    });
}

bool UserPictureFeederImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Resize)
        scheduleUserPictureUpdate();
    // The event is only observed; returning true would keep the resize from the widget.
    return false;
}

void UserPictureFeederImpl::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::UserUpdated:
        if (static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
            scheduleUserPictureUpdate();
        break;
    case EngineEventType::UserPictureChanged:
    case EngineEventType::UserPictureDeleted: {
        const qint64 userId = event.type() == EngineEventType::UserPictureChanged
                                  ? static_cast<const UserPictureChangedEngineEvent &>(event).userId()
                                  : static_cast<const UserPictureDeletedEngineEvent &>(event).userId();
        if (userId == m_userId) {
            // Without this the next task would find the old decoded picture and never look at the
            // new data.
            UserPictureFeederSharedCaches::instance(m_viewContext)->decodedPictures.remove(m_userId);
            scheduleUserPictureUpdate();
        }
        break;
    }
    case EngineEventType::UserToRoomRelationUpdated: {
        const auto &updated = static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event);
        if (updated.userId() == m_userId && updated.roomId() == m_roomId)
            scheduleUserPictureUpdate();
        break;
    }
    default:
        break;
    }
}

void UserPictureFeederImpl::onModelEvent(const ModelEvent &event)
{
    switch (event.type()) {
    case ModelEventType::CameraSnapshotChanged:
        if (static_cast<const CameraSnapshotChangedModelEvent &>(event).userId() == m_userId)
            scheduleUserPictureUpdate();
        break;
    case ModelEventType::VideoFrameChanged:
        if (static_cast<const VideoFrameChangedModelEvent &>(event).userId() == m_userId)
            scheduleUserPictureUpdate();
        break;
    case ModelEventType::PresenceStatusChanged:
        if (static_cast<const PresenceStatusChangedModelEvent &>(event).userId() == m_userId)
            scheduleUserPictureUpdate();
        break;
    case ModelEventType::UserIntercomSummaryChanged: {
        const auto &changed = static_cast<const UserIntercomSummaryChangedModelEvent &>(event);
        // Other rooms do not matter: the icons and the choice of a live image depend only on
        // m_roomId.
        if (changed.userId() == m_userId && changed.affectedRoomIds().contains(m_roomId))
            scheduleUserPictureUpdate();
        break;
    }
    // The id of the own user decides the colour of the intercom icons and whether the local camera
    // frame may be shown.
    case ModelEventType::MyUserCreated:
        scheduleUserPictureUpdate();
        break;
    case ModelEventType::PingTimesChanged:
        if (m_viewContext->model()->pingTimes().contains(m_userId)) {
            const qint64 userId = m_userId;
            // Drops this user's charts at all sizes and ratios, because their keys do not change
            // with the ping times and the old chart would be found again.
            UserPictureFeederSharedCaches::instance(m_viewContext)->pingScores.removeIf(
                [userId](const PingScoresIndicatorCacheKey &key) { return key.userId() == userId; });
            scheduleUserPictureUpdate();
        }
        break;
    default:
        break;
    }
}

void UserPictureFeederImpl::onLocalCameraVideoFrameChanged()
{
    if (isMyUser())
        scheduleUserPictureUpdate();
}

bool UserPictureFeederImpl::isMyUser() const
{
    return m_userId == m_viewContext->model()->myUserId();
}

bool UserPictureFeederImpl::isVideoStreamEnabled() const
{
    const CUser *cUser = m_viewContext->model()->userPool()->getOrCreateCUser(m_userId);
    return cUser->userIntercomSummary().roomIdsToStreamCameraTo().contains(m_roomId);
}

// While the user streams to this room, the received frame comes first, then, for the own user, the
// local camera frame. Otherwise, or when both are missing, the snapshot is returned; if that is
// null too, the caller falls back to the stored picture.
QImage UserPictureFeederImpl::dynamicUserImage() const
{
    const CUser *cUser = m_viewContext->model()->userPool()->getOrCreateCUser(m_userId);
    if (isVideoStreamEnabled()) {
        if (!cUser->videoFrame().isNull())
            return cUser->videoFrame();
        const QImage &local = LocalCameraVideoFrameHolder::instance(m_viewContext)->videoFrame();
        if (!local.isNull() && isMyUser())
            return local;
    }
    return cUser->cameraSnapshot();
}

void UserPictureFeederImpl::scheduleUserPictureUpdate()
{
    Model *model = m_viewContext->model();
    Engine *engine = model->engine();
    const User user = engine->userEngine()->findUserByUserId(m_userId);
    const CUser *cUser = model->userPool()->getOrCreateCUser(m_userId);
    const UserToRoomRelation relation =
        engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(m_userId, m_roomId);

    QList<QList<qint16>> pingTimes;
    const PingTimes &allPingTimes = model->pingTimes();
    // A user may have several lists of ping times, and all of them go to the chart.
    for (auto range = allPingTimes.equal_range(m_userId); range.first != range.second; ++range.first)
        pingTimes.append(*range.first);

    // Widget and model are read here, before the task starts, as widgets may be used only on the
    // GUI thread.
    const DrawUserPictureTaskOptions options(m_widget->contentsRect().size(), DpiInfo(m_widget), m_roomId, m_userId,
                                             model->myUserId(), m_options, cUser->userIntercomSummary(), pingTimes,
                                             user.status(), cUser->presenceStatus(), user.isAdmin(),
                                             relation.properties().isModerator());
    const UserPictureFeederSharedCaches caches = UserPictureFeederSharedCaches::instance(m_viewContext);

    const QImage liveImage = dynamicUserImage();
    // Constructing the task registers it, which cancels this feeder's earlier ones.
    DrawUserPictureTask *task =
        liveImage.isNull()
            ? new DrawUserPictureTask(m_feederId, user.displayName(),
                                      engine->userPictureEngine()->findUserPictureByUserId(m_userId), options, caches)
            : new DrawUserPictureTask(m_feederId, user.displayName(), liveImage, options, caches);
    const qint64 serial = ++m_taskSerial;
    // Has to precede start, after which the task may run and be deleted at once. With this as
    // context, the lambda runs on the feeder's thread although done is emitted on a pool thread.
    connect(task, &DrawUserPictureTask::done, this,
            [this, serial](const QImage &image) { onDrawUserPictureTaskDone(image, serial); });
    QThreadPool::globalInstance()->start(task, 0);
}

void UserPictureFeederImpl::onDrawUserPictureTaskDone(const QImage &image, qint64 taskSerial)
{
    // Tasks can finish out of order: if 5 is shown before 4 arrives, 4 is dropped instead of
    // bringing back an older state.
    if (taskSerial < m_shownTaskSerial)
        return;
    m_shownTaskSerial = taskSerial;
    m_picture = image;
    emit userPictureChanged();
}

} // namespace user_picture_feeder_impl
