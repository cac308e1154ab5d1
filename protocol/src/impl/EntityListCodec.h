#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QByteArray>
#include <QDebug>
#include <QList>

namespace client_server_protocol_impl {

// The collection form shared by the entity serializers: an ArgList with one ByteArray
// element per member, each holding the member's own encoding.
template <typename Range, typename WriteOne>
QByteArray writeEntityList(const Range &entities, WriteOne writeOne)
{
    ArgList args;
    for (const auto &entity : entities)
        args.appendByteArray(writeOne(entity));
    return args.data();
}

// Reads the collection form into *list; false (after one critical line, here or in
// readOne) when the bytes are no ArgList, an element is no ByteArray or a member does
// not decode. *list is replaced only on success.
template <typename T, typename ReadOne>
bool readEntityList(const QByteArray &bytes, QList<T> *list, ReadOne readOne)
{
    ArgReader reader(bytes);
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    QList<T> entities;
    while (reader.hasNext()) {
        const QByteArray element = reader.nextByteArray();
        if (reader.hasError()) {
            qCritical() << reader.errorText();
            return false;
        }
        T entity;
        if (!readOne(element, &entity))
            return false;
        entities.append(entity);
    }
    *list = entities;
    return true;
}

} // namespace client_server_protocol_impl
