#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace meeting_recorder_impl {

// Renders a widget into an image of its own size at a fixed rate, on the GUI thread, with
// the milliseconds since start. Ends for good when the widget goes.
class WidgetContentGrabber : public QObject
{
    Q_OBJECT

public:
    WidgetContentGrabber(QWidget *widget, int framesPerSecond, QObject *parent);

    void start();
    bool isRunning() const { return !m_timer.isNull(); }
    // One rendering of the widget: transparent where it paints nothing.
    static QImage grab(QWidget *widget);

signals:
    void widgetContentGrabbed(const QImage &recordedWidgetContent, qint64 frameTimestampInMillis);

private:
    void grabStep();

    QPointer<QWidget> m_widget;
    int m_framesPerSecond;
    QPointer<QTimer> m_timer;
    QElapsedTimer m_clock;
};

} // namespace meeting_recorder_impl
