#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QTimer;

// Animated handset shown while a call is set up: pulsing arcs (no direction) or
// arrowheads moving towards (incoming) or away from (outgoing) the handset.
class DialingIndicator : public QWidget
{
    Q_OBJECT

public:
    enum CallDirection : qint32 {
        Undefined = 0,
        Incoming = 1,
        Outgoing = 2,
    };

    static constexpr int frameIntervalMs = 20;

    explicit DialingIndicator(QWidget *parent = nullptr);

    void setCallDirection(const CallDirection &direction);
    void setWobbling(bool wobbling);
    void setColor(const QColor &color);

    void onService();

    QImage createFrame() const;
    // The SVG text of the current frame.
    QString createSvg() const;
    QString createSvgRipples() const;
    QString createSvgTriangles() const;
    QString createSvgTriangle(double phase) const;

    int frameCounter() const { return m_frame; }
    QTimer *frameTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CallDirection m_direction = Undefined;
    bool m_wobbling = true;
    int m_frame = 0;
    QColor m_color;
    QTimer *m_timer;
};
