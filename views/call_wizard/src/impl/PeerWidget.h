#pragma once

#include "impl/UserPicturePulseEffect.h"
#include <QPointer>
#include <QWidget>

class UserPictureWidget;
class ViewContext;

namespace call_wizard_impl {


// The other party of a call: a big round picture, the display name and, in a group room,
// the room's name; the picture pulses while the dialing animation is on.
class PeerWidget : public QWidget
{
    Q_OBJECT

public:
    PeerWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);
    // The other member of the private room.
    PeerWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }
    void setDialingAnimationEnabled(bool enabled);
    UserPictureWidget *picture() const { return m_picture; }
    UserPicturePulseEffect *pulseEffect() const { return m_pulseEffect; }

private:
    qint64 m_userId;
    UserPictureWidget *m_picture;
    QPointer<UserPicturePulseEffect> m_pulseEffect;
};

} // namespace call_wizard_impl
