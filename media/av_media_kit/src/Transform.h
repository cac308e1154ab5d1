#pragma once

namespace av_media_kit {

// How a picture must be turned to be shown upright: mirrored left to right, then
// rotated clockwise.
class Transform
{
public:
    enum RotateAngle : int {
        Rotate0 = 0,
        Rotate90 = 90,
        Rotate180 = 180,
        Rotate270 = 270,
    };

    Transform() = default;
    Transform(bool isMirrored, RotateAngle rotateAngle) : m_isMirrored(isMirrored), m_rotateAngle(rotateAngle) {}

    bool isNull() const { return !m_isMirrored && m_rotateAngle == Rotate0; }

    bool operator==(const Transform &other) const
    {
        return m_isMirrored == other.m_isMirrored && m_rotateAngle == other.m_rotateAngle;
    }
    bool operator!=(const Transform &other) const { return !(*this == other); }

    bool m_isMirrored = false;
    RotateAngle m_rotateAngle = Rotate0;
};

} // namespace av_media_kit
