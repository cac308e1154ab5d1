/*
 * A small value type: no named method changes a range, and intersecting or shifting returns a new
 * one. A default-constructed range is null with both bounds 0, and only the flag tells it from an
 * explicit [0, 0), which is empty but not null.
 */
#pragma once

#include <QString>

// A half-open range [start, end) of positions in a text or list.
class IndexRange
{
public:
    IndexRange() = default;
    IndexRange(qint64 startIndex, qint64 endIndex);

    bool isNull() const { return m_isNull; }
    qint64 startIndex() const { return m_startIndex; }
    qint64 endIndex() const { return m_endIndex; }
    qint64 length() const { return m_endIndex - m_startIndex; }
    bool isEmpty() const { return m_endIndex == m_startIndex; }
    bool isInRange(qint64 index) const { return m_startIndex <= index && index < m_endIndex; }

    // Null when the ranges do not overlap.
    IndexRange intersected(const IndexRange &other) const;
    // The result is non-null even for a null range: shifting that left by 3 gives [-3, -3).
    IndexRange shiftedLeft(qint64 n) const { return IndexRange(m_startIndex - n, m_endIndex - n); }
    IndexRange shiftedRight(qint64 n) const { return IndexRange(m_startIndex + n, m_endIndex + n); }

    bool operator==(const IndexRange &other) const;
    bool operator!=(const IndexRange &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_startIndex = 0;
    qint64 m_endIndex = 0;
};
