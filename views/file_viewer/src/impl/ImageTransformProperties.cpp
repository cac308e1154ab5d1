/*
 * Keeps the viewing state and announces changes to it through one signal without arguments, so
 * listeners read the new values back. Zoom changes all end in setZoomScale(), which clamps the
 * value and also records whether it was chosen by hand or by fitting. Rotations and flips change
 * their own field and signal at once.
 */
#include "impl/ImageTransformProperties.h"

#include <QtGlobal>

#include <cmath>

namespace file_viewer_impl {

ImageTransformProperties::ImageTransformProperties(QObject *parent)
    : QObject(parent)
{
}

const QList<double> &ImageTransformProperties::fixedScales()
{
    static const QList<double> scales = {0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0,
                                         3.5, 4.0, 4.5, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    return scales;
}

bool ImageTransformProperties::isSameScale(double a, double b)
{
    // The tolerance shrinks with the smaller value, so zero equals only zero.
    return std::abs(a - b) * 1e12 <= qMin(std::abs(a), std::abs(b));
}

void ImageTransformProperties::setZoomScale(double zoomScale, bool isManualZoom)
{
    // A changed mode must be announced even at an equal scale: choosing 100% by hand while the
    // fitted zoom is already 1.0 still ends fitting.
    const bool isFlagChanged = m_autoScaling != !isManualZoom;
    m_autoScaling = !isManualZoom;
    const double clamped = qBound(minZoomScale, zoomScale, maxZoomScale);
    const bool isScaleChanged = !isSameScale(clamped, m_zoomScale);
    if (isScaleChanged)
        m_zoomScale = clamped;
    if (isScaleChanged || isFlagChanged)
        emit changed();
}

void ImageTransformProperties::zoomIn()
{
    // The steps ascend, so the first larger one is the nearest: 1.1 goes to 1.25. The tolerance
    // skips a step that differs only by rounding. At 10.0 nothing matches and nothing is
    // signalled.
    for (const double step : fixedScales()) {
        if (step > m_zoomScale && !isSameScale(step, m_zoomScale)) {
            setZoomScale(step, true);
            return;
        }
    }
}

void ImageTransformProperties::zoomOut()
{
    const QList<double> &steps = fixedScales();
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        if (*it < m_zoomScale && !isSameScale(*it, m_zoomScale)) {
            setZoomScale(*it, true);
            return;
        }
    }
}

void ImageTransformProperties::resetZoom()
{
    setZoomScale(1.0, true);
}

void ImageTransformProperties::rotateLeft()
{
    m_rotationAngle = (m_rotationAngle + 90) % 360;
    emit changed();
}

void ImageTransformProperties::rotateRight()
{
    // Adding 270 instead of subtracting 90 keeps the angle in 0 to 270; 0 - 90 would leave -90,
    // which isTransposed() does not recognise.
    m_rotationAngle = (m_rotationAngle + 270) % 360;
    emit changed();
}

void ImageTransformProperties::flipHorizontally()
{
    m_flippedHorizontally = !m_flippedHorizontally;
    emit changed();
}

void ImageTransformProperties::flipVertically()
{
    m_flippedVertically = !m_flippedVertically;
    emit changed();
}

void ImageTransformProperties::setSmoothScalingEnabled(bool isSmoothScalingEnabled)
{
    if (isSmoothScalingEnabled == m_smoothScalingEnabled)
        return;
    m_smoothScalingEnabled = isSmoothScalingEnabled;
    emit changed();
}

} // namespace file_viewer_impl
