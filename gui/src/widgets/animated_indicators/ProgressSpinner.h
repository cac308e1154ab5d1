#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QWidget>

class HiddenPausedFrameTimer;
class QTimer;

// Twelve fading spokes turning around the centre, optionally around a pie or an arc
// that shows a percentage.
class ProgressSpinner : public QWidget
{
public:
    enum ProgressBarStyle : qint32 {
        NoProgressBar = 0,
        PieProgressBar = 1,
        ArcProgressBar = 2,
    };

    static constexpr int frameIntervalMs = 80;

    // What one paint draws, computed from the size, the style and the frame counter.
    struct Drawing
    {
        int penWidth = 0;
        double innerRadius = 0;
        double outerRadius = 0;
        QRectF barRect;       // empty without a progress bar
        int spanAngle = 0;    // sixteenths of a degree, from 12 o'clock
        QList<QLineF> spokes; // brightest first
        QList<double> opacities;
    };

    explicit ProgressSpinner(QWidget *parent = nullptr);

    void setProgressBarStyle(ProgressBarStyle style);
    void setProgressPercent(double percent);
    void onNextFrame();

    Drawing drawing() const;
    int frameCounter() const { return m_frame; }
    // Runs while the widget is visible; the frames of a hidden time are counted on show.
    QTimer *frameTimer() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_frame = 0;
    ProgressBarStyle m_style = NoProgressBar;
    double m_percent = 0;
    HiddenPausedFrameTimer *m_frameTimer;
};
