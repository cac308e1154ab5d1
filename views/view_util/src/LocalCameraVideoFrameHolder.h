#pragma once

#include <QImage>
#include <QObject>

class GreenTimer;
class ViewContext;

// The profile's latest local camera frame, for the views that show my own live picture.
// A frame not followed by another within a second is dropped, so that a stalled camera
// leaves no stale picture behind.
class LocalCameraVideoFrameHolder : public QObject
{
    Q_OBJECT

public:
    static constexpr int ExpiryMs = 1000;

    // The context's holder, created as its child on first use.
    static LocalCameraVideoFrameHolder *instance(ViewContext *viewContext);

    explicit LocalCameraVideoFrameHolder(ViewContext *viewContext);
    ~LocalCameraVideoFrameHolder() override;

    void setVideoFrame(const QImage &videoFrame);
    const QImage &videoFrame() const { return m_videoFrame; }

signals:
    // On every frame stored and once when the frame expires.
    void changed();

private:
    void onExpired();

    QImage m_videoFrame;
    GreenTimer *m_expiryTimer;
};
