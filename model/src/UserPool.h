#pragma once

#include "PingScore.h"
#include "PresenceStatus.h"
#include "UserIntercomSummary.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>

class GreenTimer;
class Model;
class ModelEvent;
class UserPool;

// The transient state of one user: presence, intercom summary, the latest camera snapshot
// and video frame (each expiring), and ping scores.
class CUser : public QObject
{
    Q_OBJECT

public:
    static constexpr int VideoFrameTimeoutMs = 1000;

    CUser(qint64 userId, UserPool *pool);

    qint64 userId() const { return m_userId; }
    PresenceStatus presenceStatus() const { return m_presenceStatus; }
    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
    const QImage &cameraSnapshot() const { return m_cameraSnapshot; }
    const QImage &videoFrame() const { return m_videoFrame; }
    const QList<PingScore> &pingScores() const { return m_pingScores; }

    void setPresenceStatus(const PresenceStatus &presenceStatus);
    void setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary);
    void setCameraSnapshot(const QImage &cameraSnapshot);
    void setVideoFrame(const QImage &videoFrame);
    void setPingScores(const QList<PingScore> &pingScores);

    // The expiry timers, for tests to fire.
    GreenTimer *cameraSnapshotTimer() const { return m_cameraSnapshotTimer; }
    GreenTimer *videoFrameTimer() const { return m_videoFrameTimer; }

signals:
    void modelEvent(const ModelEvent &event);

public slots:
    void onCameraSnapshotTimeout();
    void onVideoFrameTimeout();

private:
    qint64 m_userId;
    UserPool *m_pool;
    PresenceStatus m_presenceStatus;
    UserIntercomSummary m_userIntercomSummary;
    QImage m_cameraSnapshot;
    GreenTimer *m_cameraSnapshotTimer;
    QImage m_videoFrame;
    GreenTimer *m_videoFrameTimer;
    QList<PingScore> m_pingScores;
};

// One CUser per user id anybody asked for, kept as long as the model.
class UserPool : public QObject
{
    Q_OBJECT

public:
    explicit UserPool(Model *model);
    ~UserPool() override;

    Model *model() const { return m_model; }
    QList<CUser *> cUsers() const { return m_cUsers.values(); }
    CUser *getOrCreateCUser(qint64 userId);
    // My user, or a member of some stored room.
    bool canBeCUser(qint64 userId) const;
    // Never creates a CUser.
    void setPresenceStatuses(const QMap<qint64, PresenceStatus> &presenceStatuses);
    void onNetworkStateChangedToNotOnline();

signals:
    void modelEvent(const ModelEvent &event);

private:
    Model *m_model;
    QHash<qint64, CUser *> m_cUsers;
};
