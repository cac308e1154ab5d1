#pragma once

#include <QList>

// Order-keeping operations on lists of values compared with operator==.
template<typename T>
class OrderedSet
{
public:
    OrderedSet() = delete;

    // Keeps the first of equal elements, in their order; returns the number removed.
    // Quadratic: for short lists without a hash.
    static qsizetype removeDuplicates(QList<T> *list)
    {
        QList<T> kept;
        kept.reserve(list->size());
        for (const T &element : std::as_const(*list)) {
            if (!kept.contains(element))
                kept.append(element);
        }
        const qsizetype removed = list->size() - kept.size();
        *list = kept;
        return removed;
    }
};
