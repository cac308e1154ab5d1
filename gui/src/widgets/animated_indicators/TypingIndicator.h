#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

class HiddenPausedFrameTimer;
class QTimer;

// Three dots that swell and shrink one after another.
class TypingIndicator : public QWidget
{
public:
    static constexpr int frameIntervalMs = 20;

    struct Dot
    {
        QPointF centre;
        double radius;
    };

    explicit TypingIndicator(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void onNextFrame();

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // The dots of the current frame at the given device pixel ratio.
    QList<Dot> dots(double devicePixelRatio) const;
    int frameCounter() const { return m_frame; }
    // Runs while the widget is visible; the frames of a hidden time are counted on show.
    QTimer *frameTimer() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_frame = 0;
    HiddenPausedFrameTimer *m_frameTimer;
};
