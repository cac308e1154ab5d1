/*
 * Implements an ordered set over one QList whose values rise strictly from front to back. The
 * constructors establish that order, changes keep it, and the binary searches, the merges and the
 * comparison of two sets rely on it. T therefore needs operator< and operator== that agree with
 * each other. Iteration is read-only, since an element changed in place could break the order.
 */
#pragma once

#include <QList>
#include <QMetaType>

#include <algorithm>
#include <initializer_list>

// A set kept as a sorted list without duplicates. Cheap to copy (the list is
// implicitly shared); set operations are linear merges.
template <typename T>
class FlatSet
{
public:
    using value_type = T;
    using const_iterator = typename QList<T>::const_iterator;
    using iterator = const_iterator;

    FlatSet() = default;
    FlatSet(std::initializer_list<T> values) : m_values(values) { sortAndRemoveDuplicates(&m_values); }
    explicit FlatSet(const QList<T> &values) : m_values(values) { sortAndRemoveDuplicates(&m_values); }

    // std::unique drops only neighbouring equals, so the sort has to come first: 3, 1, 3 becomes
    // 1, 3, 3 and then 1, 3.
    static void sortAndRemoveDuplicates(QList<T> *list)
    {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }

    void insert(const T &value)
    {
        // Values arriving in rising order are appended without a search. The empty test comes
        // first because last() needs an element.
        if (m_values.isEmpty() || m_values.last() < value) {
            m_values.append(value);
            return;
        }
        if (m_values.last() == value)
            return;
        // The value is below the last element here, so the search cannot reach the end and *it may
        // be read.
        const auto it = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
        if (*it == value)
            return;
        // Inserting 3 into {1, 4}, the search stops at 4, index 1, which gives {1, 3, 4}.
        m_values.insert(it - m_values.cbegin(), value);
    }

    bool remove(const T &value)
    {
        const auto it = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
        // The search yields the first element not below the value, which may be a larger one or
        // the end: 3 in {1, 4} stops at 4, so nothing is removed.
        if (it == m_values.cend() || !(*it == value))
            return false;
        m_values.remove(it - m_values.cbegin());
        return true;
    }

    bool contains(const T &value) const
    {
        const auto it = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
        return it != m_values.cend() && *it == value;
    }

    // Taking the smaller head each time keeps the result sorted, and equal heads are added once:
    // {1, 3} with {3, 5} gives {1, 3, 5}.
    FlatSet &unite(const FlatSet &other)
    {
        const QList<T> &a = m_values;
        const QList<T> &b = other.m_values;
        QList<T> result;
        result.reserve(a.size() + b.size());
        qsizetype i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i] < b[j]) {
                result.append(a[i++]);
            } else if (b[j] < a[i]) {
                result.append(b[j++]);
            } else {
                result.append(a[i++]);
                ++j;
            }
        }
        for (; i < a.size(); ++i)
            result.append(a[i]);
        for (; j < b.size(); ++j)
            result.append(b[j]);
        // Replaced only now, because a refers to m_values, and so does b when a set is united with
        // itself.
        m_values = result;
        return *this;
    }

    static FlatSet symmetricDifference(const FlatSet &first, const FlatSet &second)
    {
        const QList<T> &a = first.m_values;
        const QList<T> &b = second.m_values;
        FlatSet result;
        // Only a starting capacity: disjoint sets yield a.size() + b.size() values, and the list
        // grows as needed.
        result.m_values.reserve(std::max(a.size(), b.size()) / 2);
        qsizetype i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i] < b[j]) {
                result.m_values.append(a[i++]);
            } else if (b[j] < a[i]) {
                result.m_values.append(b[j++]);
            } else {
                // Equal heads are in both sets, so neither is taken: {1, 3} and {3, 5} give {1,
                // 5}.
                ++i;
                ++j;
            }
        }
        for (; i < a.size(); ++i)
            result.m_values.append(a[i]);
        for (; j < b.size(); ++j)
            result.m_values.append(b[j]);
        return result;
    }

    static FlatSet intersect(const FlatSet &first, const FlatSet &second)
    {
        const QList<T> &a = first.m_values;
        const QList<T> &b = second.m_values;
        FlatSet result;
        result.m_values.reserve(std::min(a.size(), b.size()) / 2);
        qsizetype i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i] < b[j]) {
                // The smaller head has no partner, since what follows in the other list is larger
                // still.
                ++i;
            } else if (b[j] < a[i]) {
                ++j;
            } else {
                result.m_values.append(a[i++]);
                ++j;
            }
        }
        // No tails are copied: once one list is used up, the rest of the other has no partner.
        return result;
    }

    // A reference to the member, so it shows later changes and must not outlive the set.
    const QList<T> &values() const { return m_values; }
    qsizetype size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }

    const_iterator begin() const { return m_values.cbegin(); }
    const_iterator end() const { return m_values.cend(); }
    const_iterator cbegin() const { return m_values.cbegin(); }
    const_iterator cend() const { return m_values.cend(); }

    // Sizes first: Qt compares two empty lists, one never allocated, through memcmp on a
    // null pointer.
    friend bool operator==(const FlatSet &a, const FlatSet &b)
    {
        if (a.size() != b.size())
            return false;
        return a.isEmpty() || a.m_values == b.m_values;
    }
    friend bool operator!=(const FlatSet &a, const FlatSet &b) { return !(a == b); }

private:
    QList<T> m_values;
};

// Lets the set travel in a QVariant; the macro needs the complete type, so it follows the
// template.
Q_DECLARE_METATYPE(FlatSet<qint64>)
