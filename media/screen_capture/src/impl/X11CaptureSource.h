#pragma once

#include "ScreenCaptureTarget.h"
#include "impl/X11Grabber.h"

#include <QImage>
#include <QObject>
#include <QTimer>

namespace screen_capture_impl {

// The live source behind the screen and window capturer: while active it grabs its
// screen or window every 50 ms and hands each picture over as a new video frame.
// Failures are reported with the codes of a multimedia capture (see Error) and end the
// activity; screens use the X server on xcb and the toolkit's grab elsewhere, windows
// need X11.
class X11CaptureSource : public QObject
{
    Q_OBJECT
public:
    enum Error { NoError = 0, InternalError = 1, CapturingNotSupported = 2, CaptureFailed = 4, NotFound = 5 };

    X11CaptureSource(const ScreenCaptureTarget &target, QObject *parent);

    bool isActive() const { return m_active; }
    void setActive(bool active);

signals:
    void videoFrameChanged(const QImage &frame);
    void errorOccurred(int error, const QString &message);
    void activeChanged(bool active);

private slots:
    void grabFrame();

private:
    QImage grabScreen(QScreen *screen);
    void fail(Error error, const QString &message);

    ScreenCaptureTarget m_target;
    QTimer m_timer;
    X11Grabber m_grabber;
    bool m_active = false;
    bool m_useX11 = false;
};

} // namespace screen_capture_impl
