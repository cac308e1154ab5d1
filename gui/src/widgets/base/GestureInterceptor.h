#pragma once

#include <QList>
#include <QObject>

class QTapAndHoldGesture;
class QTapGesture;
class QWidget;

// A process-wide filter for touch screens: once installed on the application object,
// makes top-level windows grab tap and tap-and-hold, and turns a finished tap into a left
// click and a finished tap-and-hold into a context-menu request on the widget under the
// finger.
class GestureInterceptor : public QObject
{
    Q_OBJECT

public:
    static GestureInterceptor *globalInstance();

    void regrabGesture(QWidget *widget, Qt::GestureType type);
    void sendMouseEvent(QWidget *window, QTapGesture *gesture);
    void sendMouseEvent(QWidget *window, QTapAndHoldGesture *gesture);
    const QList<QWidget *> &windows() const { return m_windows; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GestureInterceptor() = default;

    QList<QWidget *> m_windows;
};
