#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// A ring whose done part is a moving wavy line and the rest a plain track, with the
// percentage in the middle.
class WavyProgressCircle : public QWidget
{
public:
    static constexpr int frameIntervalMs = 20;

    struct Drawing
    {
        double penWidth = 0;
        double radius = 0;
        QList<QPointF> wave;
        bool hasTrack = false;
        int trackStartAngle = 0; // sixteenths of a degree
        int trackSpanAngle = 0;
        QString label;           // empty when the ring is too small for it
        int labelPixelSize = 0;
    };

    explicit WavyProgressCircle(QWidget *parent = nullptr);

    void setAnimationEnabled(bool enabled);
    void setProgressPercent(double percent);
    void onNextFrame();

    Drawing drawing() const;
    double progressPercent() const { return m_percent; }
    int frameCounter() const { return m_frame; }
    QTimer *animationTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_frame = 0;
    double m_percent = 0;
    QPointer<QTimer> m_timer;
};
