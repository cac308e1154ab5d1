/*
 * Lists the adjustment types and hashes them by their number, so that equal types get equal
 * hashes, as QHash requires.
 */
#include "impl/common/AdjustmentType.h"

#include <QHash>

namespace entity_picture_editor_impl {

const QList<AdjustmentType> &AdjustmentType::allTypes()
{
    static const QList<AdjustmentType> types = {Brightness, Contrast, Saturation, Lightness, Hue, Zoom, Rotation};
    return types;
}

size_t AdjustmentType::hashCode(size_t seed) const
{
    // The :: reaches Qt's overload for int, which the namespace's own qHash would hide.
    return ::qHash(m_value, seed);
}

size_t qHash(const AdjustmentType &type, size_t seed)
{
    return type.hashCode(seed);
}

} // namespace entity_picture_editor_impl
