#pragma once

#include "ScreenCaptureTarget.h"

#include <QObject>

class ProfileUpdatedEvent;
class UdpActiveObject;
class ViewContext;

namespace screen_sharer_impl {

// The sound side of a sharer. No loopback input exists for the sound of a screen or a
// window here, so the target it is given starts nothing and is not kept: the capture
// target stays Null and nothing goes out through the UDP channel; viewers get the
// picture only. It follows the profile's audio streaming settings all the same.
class AudioSharer : public QObject
{
    Q_OBJECT

public:
    AudioSharer(ViewContext *viewContext, qint64 roomId, QObject *parent);

    void setScreenTargetCapture(const ScreenCaptureTarget &target);

    qint64 roomId() const { return m_roomId; }
    const ScreenCaptureTarget &captureTarget() const { return m_captureTarget; }
    // Null where the profile's network has no UDP channel to hand out.
    UdpActiveObject *udpActiveObject() const { return m_udpActiveObject; }

public slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    ViewContext *m_viewContext;
    qint64 m_roomId;
    ScreenCaptureTarget m_captureTarget;
    UdpActiveObject *m_udpActiveObject;
};

} // namespace screen_sharer_impl
