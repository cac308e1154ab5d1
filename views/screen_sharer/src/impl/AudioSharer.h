#pragma once

#include <QObject>

class ScreenCaptureTarget;
class ViewContext;

namespace screen_sharer_impl {

// The sound side of a sharer. No loopback input exists for the sound of a screen or a
// window here, so the target is taken and nothing is captured or sent: viewers get the
// picture only.
class AudioSharer : public QObject
{
    Q_OBJECT

public:
    AudioSharer(ViewContext *viewContext, qint64 roomId, QObject *parent);

    void setScreenTargetCapture(const ScreenCaptureTarget &target);

private:
    ViewContext *m_viewContext;
    qint64 m_roomId;
};

} // namespace screen_sharer_impl
