#pragma once

#include "SharedScreenViewport.h"

#include "dpi/DpiInfo.h"

#include <QPoint>
#include <QRect>

#include <climits>

class ConfigUpdatedEvent;

namespace screen_sharing_gui_impl {

class SharedScreenViewportImpl : public SharedScreenViewport
{
    Q_OBJECT

public:
    // The remote pointer hides while the viewer's own pointer moved this recently.
    static constexpr int RemoteCursorHideMs = 1000;
    // What a frame may claim of the sharer's screen; frames beyond are dropped.
    static constexpr double MaxDevicePixelRatio = 8.0;
    static constexpr int MinDpi = 24;
    static constexpr int MaxDpi = 1200;
    static constexpr int MaxCaptureSide = 16384;

    SharedScreenViewportImpl(qint64 myUserId, QWidget *parent);

    const QImage &viewPortImage() const override { return m_frameImage; }
    bool isRemoteControlEnabled() const override { return m_remoteControlEnabled; }
    QSize sizeHint() const override;

    QPointF mapFromRemote(const QPointF &p) const;
    QPointF mapToRemote(const QPointF &p) const;
    bool isRemoteMouseVisible() const;

public slots:
    void onScreenCaptureFrameReady(const ScreenCaptureFrame &frame) override;
    void setRemoteControlEnabled(bool enabled) override;
    void setRemoteCursorInfoText(const QString &text) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private slots:
    void onApplicationConfigUpdated(const ConfigUpdatedEvent &event);

private:
    void onMouseEvent(QMouseEvent *event);
    void onKeyEvent(QKeyEvent *event, bool isPressed);
    // The scale from the sharer's logical pixels to this widget's, per axis.
    bool scale(double *kx, double *ky) const;

    qint64 m_viewerId;
    DpiInfo m_remoteDpiInfo{96, 96, 1.0};
    QRect m_captureRect;
    QPoint m_cursorPos{INT_MIN, INT_MIN};
    // The viewer's last mouse event in remote control, on the green timers' clock.
    qint64 m_lastMouseEventMs;
    QImage m_frameImage;
    QImage m_scaledImage;
    QImage m_cursorImage;
    bool m_remoteControlEnabled = false;
    QString m_remoteCursorInfoText;
};

} // namespace screen_sharing_gui_impl
