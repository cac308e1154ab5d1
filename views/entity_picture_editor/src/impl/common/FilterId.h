#pragma once

#include <QList>
#include <QMetaType>
#include <QtGlobal>

class QDebug;

namespace entity_picture_editor_impl {

// One of the editor's five filters; the default is NoFilter.
class FilterId
{
public:
    enum Value : int {
        NoFilter = 0,
        CoolTint = 1,
        WarmTint = 2,
        Sepia = 3,
        Grayscale = 4,
    };

    constexpr FilterId() = default;
    constexpr FilterId(Value value)
        : m_value(value)
    {
    }
    constexpr explicit FilterId(int value)
        : m_value(value)
    {
    }

    constexpr int value() const { return m_value; }

    constexpr bool operator==(const FilterId &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const FilterId &other) const { return m_value != other.m_value; }
    constexpr bool operator<(const FilterId &other) const { return m_value < other.m_value; }

    // All five in the order of their values: the order of the filter previews.
    static const QList<FilterId> &all();

    size_t hashCode(size_t seed) const;

private:
    int m_value = NoFilter;
};

size_t qHash(const FilterId &filterId, size_t seed = 0);
QDebug operator<<(QDebug debug, const FilterId &filterId);

} // namespace entity_picture_editor_impl

Q_DECLARE_METATYPE(entity_picture_editor_impl::FilterId)
