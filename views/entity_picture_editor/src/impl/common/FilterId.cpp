/*
 * Lists the filters and lets them be hashed and printed by their number.
 */
#include "impl/common/FilterId.h"

#include <QDebug>
#include <QHash>

namespace entity_picture_editor_impl {

const QList<FilterId> &FilterId::all()
{
    static const QList<FilterId> filters = {NoFilter, CoolTint, WarmTint, Sepia, Grayscale};
    return filters;
}

size_t FilterId::hashCode(size_t seed) const
{
    return ::qHash(m_value, seed);
}

size_t qHash(const FilterId &filterId, size_t seed)
{
    return filterId.hashCode(seed);
}

QDebug operator<<(QDebug debug, const FilterId &filterId)
{
    // Restores the stream's spacing on return, so that nospace() does not affect what the caller
    // prints next.
    QDebugStateSaver saver(debug);
    debug.nospace() << filterId.value();
    return debug;
}

} // namespace entity_picture_editor_impl
