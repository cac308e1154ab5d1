#pragma once

#include <QObject>
#include <QRect>

class QTimer;
class QWidget;

// Shakes a widget sideways for 600 ms, then puts it back and deletes itself.
class WidgetShaker : public QObject
{
public:
    static constexpr int tickIntervalMs = 50;

    static void shake(QWidget *widget);

    explicit WidgetShaker(QWidget *widget);

    void shakeAndDeleteLater();
    void onService();

    QTimer *timer() const { return m_timer; }

private:
    QWidget *m_widget;
    QRect m_savedGeometry;
    int m_ticks = 0;
    QTimer *m_timer = nullptr;
};
