#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>

class QPainter;
class QRectF;

// A chart of round-trip times: one outlined cell per row, each with a bar per value from
// the newest at the right edge backwards, coloured by time band. Reentrant.
class PingScoresIndicatorDrawer
{
public:
    explicit PingScoresIndicatorDrawer(const QList<QList<qint16>> &pingScores);

    // The chart at size x ratio (at least 1) pixels with that ratio set; null for an empty
    // size or no rows.
    QImage createImage(const QSize &size, double devicePixelRatio) const;
    static QColor penColorByPingTime(int pingTime);

private:
    void drawPingsGraph(QPainter *painter, const QRectF &rect, double lineWidth, const QList<qint16> &pingScores) const;

    QList<QList<qint16>> m_pingScores;
};
