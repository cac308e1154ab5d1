/*
 * Collects a consumer's wishes through setters that store each value unchecked and return the same
 * object, so calls can be chained.
 */
#include "CameraListenerConfig.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

// Together with the member defaults, an untouched configuration asks for 1280 x 720 at 30 frames
// per second.
CameraListenerConfig::CameraListenerConfig() : m_frameRate(av_media_kit::FrameRate::createFrom(30.0)) {}

CameraListenerConfig &CameraListenerConfig::setCamera(const MediaDeviceInfo &camera)
{
    m_camera = camera;
    return *this;
}

CameraListenerConfig &CameraListenerConfig::setFrameSize(const QSize &frameSize)
{
    m_frameSize = frameSize;
    return *this;
}

CameraListenerConfig &CameraListenerConfig::setFrameRate(const av_media_kit::FrameRate &frameRate)
{
    m_frameRate = frameRate;
    return *this;
}

CameraListenerConfig &CameraListenerConfig::setPreprocessImageHint(bool preprocessImageHint)
{
    m_preprocessImageHint = preprocessImageHint;
    return *this;
}

QString CameraListenerConfig::toString() const
{
    // The label is derived from this signature text, so renaming the class means changing the
    // literal too.
    ToStringHelper h(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("QString CameraListenerConfig::toString() const")),
                     QString());
    h.append("m_camera.toString()", m_camera.toString());
    h.append("m_frameSize", m_frameSize);
    h.append("m_preprocessImageHint", m_preprocessImageHint);
    return h.toString();
}
