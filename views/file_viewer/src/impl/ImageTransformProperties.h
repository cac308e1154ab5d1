#pragma once

#include <QList>
#include <QObject>

namespace file_viewer_impl {

// How the picture is shown: zoom, rotation, mirroring, smoothing, and whether the zoom is
// the one that fits the picture into the display area. Every change emits `changed`.
class ImageTransformProperties : public QObject
{
    Q_OBJECT

public:
    static constexpr double minZoomScale = 0.1;
    static constexpr double maxZoomScale = 10.0;

    explicit ImageTransformProperties(QObject *parent);

    static const QList<double> &fixedScales();
    // Equal within a relative 1e-12.
    static bool isSameScale(double a, double b);

    double zoomScale() const { return m_zoomScale; }
    int rotationAngle() const { return m_rotationAngle; }
    bool isFlippedHorizontally() const { return m_flippedHorizontally; }
    bool isFlippedVertically() const { return m_flippedVertically; }
    bool isSmoothScalingEnabled() const { return m_smoothScalingEnabled; }
    bool isAutoScaling() const { return m_autoScaling; }
    // 90 or 270 degrees: width and height trade places.
    bool isTransposed() const { return m_rotationAngle == 90 || m_rotationAngle == 270; }

signals:
    void changed();

public slots:
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void rotateLeft();
    void rotateRight();
    void flipHorizontally();
    void flipVertically();
    void setZoomScale(double zoomScale, bool isManualZoom = true);
    void setSmoothScalingEnabled(bool isSmoothScalingEnabled);

private:
    double m_zoomScale = 1.0;
    int m_rotationAngle = 0;
    bool m_flippedHorizontally = false;
    bool m_flippedVertically = false;
    bool m_smoothScalingEnabled = true;
    bool m_autoScaling = false;
};

} // namespace file_viewer_impl
