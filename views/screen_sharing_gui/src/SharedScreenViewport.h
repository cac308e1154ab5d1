#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class RemoteViewerInputEvent;
class ScreenCaptureFrame;

// Paints another user's shared screen with that user's pointer on it and, while the
// viewer holds remote control, turns the viewer's mouse, wheel and keys into input
// events in the sharer's coordinates. It knows nothing of the network.
class SharedScreenViewport : public QWidget
{
    Q_OBJECT

public:
    static SharedScreenViewport *createImpl(qint64 myUserId, QWidget *parent);

    virtual const QImage &viewPortImage() const = 0;
    virtual bool isRemoteControlEnabled() const = 0;

public slots:
    virtual void onScreenCaptureFrameReady(const ScreenCaptureFrame &frame) = 0;
    virtual void setRemoteControlEnabled(bool enabled) = 0;
    virtual void setRemoteCursorInfoText(const QString &text) = 0;

signals:
    // Passed on within the GUI thread only (direct connections).
    void viewerInputEvent(const RemoteViewerInputEvent &event);

protected:
    explicit SharedScreenViewport(QWidget *parent);
};
