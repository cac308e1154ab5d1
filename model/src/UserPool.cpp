#include "UserPool.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "UserToRoomRelationEngine.h"
#include "time_util/GreenTimer.h"

namespace {

UserIntercomSummary emptySummary(qint64 userId)
{
    return UserIntercomSummary(userId, {}, {}, {}, {});
}

GreenTimer *singleShotTimer(QObject *parent)
{
    auto *timer = new GreenTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

CUser::CUser(qint64 userId, UserPool *pool)
    : QObject(pool)
    , m_userId(userId)
    , m_pool(pool)
    , m_presenceStatus(PresenceStatus::Undefined)
    , m_userIntercomSummary(emptySummary(userId))
    , m_cameraSnapshotTimer(singleShotTimer(this))
    , m_videoFrameTimer(singleShotTimer(this))
{
    connect(m_cameraSnapshotTimer, &GreenTimer::timeout, this, &CUser::onCameraSnapshotTimeout);
    connect(m_videoFrameTimer, &GreenTimer::timeout, this, &CUser::onVideoFrameTimeout);
}

void CUser::setPresenceStatus(const PresenceStatus &presenceStatus)
{
    if (presenceStatus == m_presenceStatus)
        return;
    const PresenceStatus old = m_presenceStatus;
    m_presenceStatus = presenceStatus;
    emit modelEvent(PresenceStatusChangedModelEvent(m_userId, presenceStatus, old));
    if (presenceStatus == PresenceStatus::Undefined || presenceStatus == PresenceStatus::Offline)
        setCameraSnapshot(QImage());
}

void CUser::setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary)
{
    if (userIntercomSummary == m_userIntercomSummary)
        return;
    const UserIntercomSummaryChangedModelEvent event(m_userId, userIntercomSummary, m_userIntercomSummary);
    m_userIntercomSummary = userIntercomSummary;
    emit modelEvent(event);
}

void CUser::setCameraSnapshot(const QImage &cameraSnapshot)
{
    if (m_cameraSnapshot.isNull() && cameraSnapshot.isNull())
        return;
    m_cameraSnapshotTimer->start(m_pool->model()->modelConfig().cameraSnapshotTimeout());
    m_cameraSnapshot = cameraSnapshot;
    emit modelEvent(CameraSnapshotChangedModelEvent(m_userId));
}

void CUser::setVideoFrame(const QImage &videoFrame)
{
    m_videoFrameTimer->start(VideoFrameTimeoutMs);
    m_videoFrame = videoFrame;
    emit modelEvent(VideoFrameChangedModelEvent(m_userId));
}

void CUser::setPingScores(const QList<PingScore> &pingScores)
{
    if (pingScores == m_pingScores)
        return;
    m_pingScores = pingScores;
    emit modelEvent(PingScoresChangedModelEvent(m_userId));
}

void CUser::onCameraSnapshotTimeout()
{
    m_cameraSnapshot = QImage();
    emit modelEvent(CameraSnapshotChangedModelEvent(m_userId));
}

void CUser::onVideoFrameTimeout()
{
    m_videoFrame = QImage();
    emit modelEvent(VideoFrameChangedModelEvent(m_userId));
}

UserPool::UserPool(Model *model)
    : QObject(model)
    , m_model(model)
{
}

UserPool::~UserPool()
{
    qDeleteAll(m_cUsers);
    m_cUsers.clear();
}

CUser *UserPool::getOrCreateCUser(qint64 userId)
{
    if (CUser *cUser = m_cUsers.value(userId))
        return cUser;
    auto *cUser = new CUser(userId, this);
    connect(cUser, &CUser::modelEvent, this, &UserPool::modelEvent);
    m_cUsers.insert(userId, cUser);
    emit m_model->modelEvent(CUserCreatedModelEvent(userId));
    return cUser;
}

bool UserPool::canBeCUser(qint64 userId) const
{
    return userId == m_model->myUserId()
        || !m_model->engine()->userToRoomRelationEngine()->roomIdsByUserId(userId).isEmpty();
}

void UserPool::setPresenceStatuses(const QMap<qint64, PresenceStatus> &presenceStatuses)
{
    for (auto it = presenceStatuses.cbegin(); it != presenceStatuses.cend(); ++it) {
        if (CUser *cUser = m_cUsers.value(it.key()))
            cUser->setPresenceStatus(it.value());
    }
}

void UserPool::onNetworkStateChangedToNotOnline()
{
    const qint64 myUserId = m_model->myUserId();
    for (CUser *cUser : std::as_const(m_cUsers)) {
        cUser->setPresenceStatus(cUser->userId() == myUserId ? PresenceStatus::Offline : PresenceStatus::Undefined);
        cUser->setCameraSnapshot(QImage());
        cUser->setUserIntercomSummary(emptySummary(cUser->userId()));
    }
}
