#pragma once

#include "impl/EntityCodec.h"

#include <QList>

namespace client_server_protocol_impl {

// The collection form shared by the entity serializers: an ArgList with one ByteArray
// element per member, each holding the member's own Serializer::toByteArray encoding.
template <typename Serializer, typename Range>
QByteArray writeEntityList(const Range &entities)
{
    ArgList args;
    for (const auto &entity : entities)
        args.appendByteArray(Serializer::toByteArray(entity));
    return args.data();
}

// Reads the collection form, each member by Serializer::fromByteArray, into *target (a
// QList<T> or a type built from one); false (after one critical line, here or in the
// member's reader) when the bytes are no ArgList, an element is no ByteArray or a member
// does not decode. *target is replaced only on success.
template <typename Serializer, typename T, typename Target>
bool readEntityList(const QByteArray &bytes, Target *target)
{
    ArgReader reader(bytes);
    QList<T> entities;
    while (reader.hasNext()) {
        const QByteArray element = reader.nextByteArray();
        if (reader.hasError())
            break;
        T entity;
        if (!Serializer::fromByteArray(element, &entity))
            return false;
        entities.append(entity);
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *target = Target(entities);
    return true;
}

} // namespace client_server_protocol_impl
