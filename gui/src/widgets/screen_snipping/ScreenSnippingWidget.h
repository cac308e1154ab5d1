#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QScreen;

constexpr Qt::WindowFlags ScreenSnippingWidgetWindowFlags = Qt::Window | Qt::FramelessWindowHint
    | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::NoDropShadowWindowHint;

// A frameless full-screen window showing a still picture of one screen, on which the
// user drags a rectangle.
class ScreenSnippingWidget : public QWidget
{
    Q_OBJECT

public:
    using ScreenGrabber = std::function<QPixmap(QScreen *)>;

    explicit ScreenSnippingWidget(QScreen *screen);

    static QPixmap grabScreen(QScreen *screen);
    // Replaces how screens are grabbed (an empty function restores the real grab).
    static void setScreenGrabber(const ScreenGrabber &grabber);

    QRect selectedRect() const;
    // The rectangle with both corner pixels included, whichever way the drag went.
    static QRect rectFromCorners(const QPoint &a, const QPoint &b);
    const QPixmap &picture() const { return m_picture; }
    QRect screenGeometry() const { return m_screenGeometry; }
    QPoint startPoint() const { return m_startPoint; }
    QPoint endPoint() const { return m_endPoint; }

signals:
    void screenRectGrabbed(const QImage &screenShot, const QPoint &globalPos, QPrivateSignal);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    static QPixmap grab(QScreen *screen);

    QPixmap m_picture;
    QRect m_screenGeometry;
    QPoint m_startPoint;
    QPoint m_endPoint;
};
