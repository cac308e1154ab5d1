/*
 * Answers the table lookups that run outside constant expressions: checked conversion from a
 * number, the name, the compression rule and the two id sets. Each set is built on its first use
 * and then shared by reference.
 */
#include "core/NetworkMessageType.h"

#include <QDebug>

namespace client_server_protocol {

namespace {

// Ids that servers of that date know but this client has no class for.
constexpr short extraIdsAsOf_2024_08_17[] = {204, 205, 214, 215, 216, 217, 218, 219, 220,
                                             221, 222, 324, 325, 326, 327, 328, 356, 357};
constexpr short lastIdAsOf_2024_08_17 = 355;

} // namespace

NetworkMessageType NetworkMessageType::fromInt(int value)
{
    // Answered before the lookup, so passing Unknown is not logged as unexpected.
    if (value == Unknown)
        return Unknown;
    if (const Row *r = row(value))
        return Value(r->id);
    qCritical() << "Unexpected value:" << value;
    return Unknown;
}

QString NetworkMessageType::name() const
{
    if (const Row *r = row(m_value))
        return QString::fromLatin1(r->name.data(), qsizetype(r->name.size()));
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

bool NetworkMessageType::isCompressionWorthIt() const
{
    const Row *r = row(m_value);
    // An id without a row counts as worth compressing; only the flag rules it out.
    return !r || (r->flags & NoCompression) == 0;
}

const FlatSet<short> &NetworkMessageType::all()
{
    static const FlatSet<short> ids = [] {
        QList<short> list;
        for (const Row &r : network_message_type_detail::rows)
            list.append(r.id);
        return FlatSet<short>(list);
    }();
    return ids;
}

const FlatSet<short> &NetworkMessageType::allAsOf_2024_08_17()
{
    static const FlatSet<short> ids = [] {
        QList<short> list;
        for (const Row &r : network_message_type_detail::rows) {
            if (r.id <= lastIdAsOf_2024_08_17)
                list.append(r.id);
        }
        // Added after the cut at 355, so 356 and 357 are in the set through this list alone,
        // whether or not the table has them.
        for (short id : extraIdsAsOf_2024_08_17)
            list.append(id);
        return FlatSet<short>(list);
    }();
    return ids;
}

} // namespace client_server_protocol
