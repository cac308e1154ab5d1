#pragma once

#include "UserPicture.h"
#include "impl/DrawUserPictureTaskOptions.h"
#include "impl/UserPictureFeederSharedCaches.h"

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QString>

#include <atomic>

namespace user_picture_feeder_impl {

// Draws one live user picture on the global thread pool for a feeder: the avatar (a live
// camera image, the stored picture or the placeholder), rounded and padded, with the name
// along the bottom, the intercom icons top left, the ping chart top right and the status
// and role tags bottom right. Registers itself on creation, which cancels the feeder's
// older tasks; a task cancelled before it starts draws nothing.
class DrawUserPictureTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    DrawUserPictureTask(qint64 feederId, const QString &displayName, const UserPicture &userPicture,
                        const DrawUserPictureTaskOptions &options, const UserPictureFeederSharedCaches &caches);
    DrawUserPictureTask(qint64 feederId, const QString &displayName, const QImage &liveImage,
                        const DrawUserPictureTaskOptions &options, const UserPictureFeederSharedCaches &caches);
    ~DrawUserPictureTask() override;

    qint64 feederId() const { return m_feederId; }
    void cancel() { m_isCancelled = true; }
    bool isCancelled() const { return m_isCancelled; }

    void run() override;
    // The finished picture; null when the options leave no room for it.
    QImage createImage() const;

signals:
    void done(const QImage &image);

private:
    void runMonitored();
    QImage createAvatarImage(const QSize &avatarSize) const;
    void addUserName(QImage *picture) const;
    void addIntercomStatus(QImage *picture) const;
    void addPingScores(QImage *picture) const;
    void addStatusIcons(QImage *picture) const;
    // The side of the intercom icons and of the chart and tags by default.
    int indicatorSize(const QImage &picture) const;

    QImage intercomIndicatorsImage(int size) const;
    QImage userStatusesImage(int size) const;
    QImage presenceStatusesImage(int size) const;
    QImage userRolesImage(int size) const;
    QImage pingScoresImage(const QSize &size) const;

    qint64 m_feederId;
    QString m_displayName;
    UserPicture m_userPicture;
    QImage m_liveImage;
    DrawUserPictureTaskOptions m_options;
    UserPictureFeederSharedCaches m_caches;
    std::atomic<bool> m_isCancelled{false};
};

} // namespace user_picture_feeder_impl
