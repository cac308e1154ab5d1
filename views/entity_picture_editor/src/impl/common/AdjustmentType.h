#pragma once

#include <QList>
#include <QtGlobal>

namespace entity_picture_editor_impl {

// One of the seven numeric adjustments of the picture editor, compared by value and
// usable as a hash key.
class AdjustmentType
{
public:
    enum Value : int {
        Brightness = 0,
        Contrast = 1,
        Saturation = 2,
        Lightness = 3,
        Hue = 4,
        Zoom = 5,
        Rotation = 6,
    };

    constexpr AdjustmentType(Value value)
        : m_value(value)
    {
    }
    constexpr explicit AdjustmentType(int value)
        : m_value(value)
    {
    }

    constexpr int value() const { return m_value; }

    constexpr bool operator==(const AdjustmentType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const AdjustmentType &other) const { return m_value != other.m_value; }

    // All seven in the order of their values: the order of every list of adjustments.
    static const QList<AdjustmentType> &allTypes();

    size_t hashCode(size_t seed) const;

private:
    int m_value;
};

size_t qHash(const AdjustmentType &type, size_t seed = 0);

} // namespace entity_picture_editor_impl
