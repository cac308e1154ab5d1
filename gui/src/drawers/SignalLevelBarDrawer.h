#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Draws a segmented level meter into a transparent image: equal segments lit from the
// start of the bar up to the level, each lit one with its own hue from cyan green at the
// start toward red at the end, the others in a faint fade colour.
class SignalLevelBarDrawer
{
public:
    SignalLevelBarDrawer() = default;

    double signalLevel() const { return m_signalLevel; }
    void setSignalLevel(double level) { m_signalLevel = level; }
    const QSize &imageSize() const { return m_imageSize; }
    void setImageSize(const QSize &size) { m_imageSize = size; }
    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation) { m_orientation = orientation; }
    int numberOfSegments() const { return m_numberOfSegments; }
    void setNumberOfSegments(int count) { m_numberOfSegments = count; }
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing) { m_spacing = spacing; }
    const QColor &fadeColor() const { return m_fadeColor; }
    void setFadeColor(const QColor &color) { m_fadeColor = color; }
    bool isDarkTheme() const { return m_darkTheme; }
    void setDarkTheme(bool dark) { m_darkTheme = dark; }

    // The lit colour of one segment.
    QColor fillColor(int segmentIndex) const;
    // The bar; the level is bounded to 0..1 here.
    QImage draw() const;

private:
    double m_signalLevel = 0.0;
    QSize m_imageSize = QSize(64, 16);
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_numberOfSegments = 10;
    double m_spacing = 2.0;
    QColor m_fadeColor = QColor(128, 128, 128, 64);
    bool m_darkTheme = false;
};
