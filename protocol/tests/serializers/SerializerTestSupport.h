/*
 * Turns encoded bytes back into an argument list for the serializer tests, so that they can check
 * the element types one by one or alter an encoding and read it again.
 */
#pragma once

#include "serialization/ArgList.h"
#include "testkit/ArgListBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

namespace serializer_test {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The element types of an encoding, for exact layout checks.
inline QList<ArgType::Value> elementTypes(const QByteArray &bytes)
{
    ArgList args;
    QList<ArgType::Value> types;
    // Bytes that do not parse give an empty list, which differs from any layout with elements.
    if (!ArgList::fromByteArray(bytes, &args))
        return types;
    for (qint64 i = 0; i < args.size(); ++i)
        types.append(args.argTypeAt(i).value());
    return types;
}

inline ArgList parse(const QByteArray &bytes)
{
    ArgList args;
    ArgList::fromByteArray(bytes, &args);
    return args;
}

} // namespace serializer_test
