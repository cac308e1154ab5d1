#pragma once

#include "UserPictureOptions.h"

#include <QWidget>

class UserPictureFeeder;
class ViewContext;

// A user's live picture (stored picture, camera frames and the overlays its options ask
// for) from a user picture feeder, in a room or in no room (-1), scaled into the
// contents rectangle. Sets no size of its own.
class UserPictureWidget : public QWidget
{
    Q_OBJECT

public:
    UserPictureWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    UserPictureFeeder *userPictureFeeder() const { return m_userPictureFeeder; }

    UserPictureOptions userPictureOptions() const;
    void setUserPictureOptions(const UserPictureOptions &options);
    // True gives the current options a corner radius of 32767 dip: a round picture.
    void setRoundAvatar(bool isRound);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    UserPictureFeeder *m_userPictureFeeder;
};
