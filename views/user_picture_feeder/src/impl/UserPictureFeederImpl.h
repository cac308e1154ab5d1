#pragma once

#include "UserPictureFeeder.h"

class EngineEvent;
class ModelEvent;

namespace user_picture_feeder_impl {

class UserPictureFeederImpl : public UserPictureFeeder
{
    Q_OBJECT

public:
    UserPictureFeederImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *widget, QObject *parent);
    ~UserPictureFeederImpl() override;

    void setUserPictureOptions(const UserPictureOptions &options) override;
    const UserPictureOptions &userPictureOptions() const override { return m_options; }
    const QImage &userPicture() const override { return m_picture; }

    qint64 feederId() const { return m_feederId; }
    // How many drawing tasks this feeder started.
    qint64 scheduledUpdateCount() const { return m_taskSerial; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);
    void onLocalCameraVideoFrameChanged();

private:
    bool isMyUser() const;
    bool isVideoStreamEnabled() const;
    QImage dynamicUserImage() const;
    void scheduleUserPictureUpdate();
    // Results of tasks older than the one last shown are dropped, so that a task that was
    // already drawing when a newer one was made cannot bring back an older state.
    void onDrawUserPictureTaskDone(const QImage &image, qint64 taskSerial);

    static qint64 s_feederIdCounter;

    const qint64 m_feederId;
    const qint64 m_userId;
    const qint64 m_roomId;
    ViewContext *m_viewContext;
    QWidget *m_widget;
    UserPictureOptions m_options;
    QImage m_picture;
    bool m_isOptionsUpdatePending = false;
    qint64 m_taskSerial = 0;
    qint64 m_shownTaskSerial = 0;
};

} // namespace user_picture_feeder_impl
