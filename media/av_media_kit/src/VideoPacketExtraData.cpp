/*
 * Serialises extra data items, and lists of them, to ArgList bytes and reads them back. The list
 * form nests the item form: each element of the outer ArgList is the complete byte form of one
 * item, so the list reader passes each element on to the item reader. Both readers build their
 * result in a local variable and assign it to the output only after the last check has passed.
 */
#include "VideoPacketExtraData.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace av_media_kit {

QByteArray VideoPacketExtraData::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.appendUInt8(m_type);
    args.appendByteArray(m_data);
    return args.data();
}

bool VideoPacketExtraData::fromByteArray(const QByteArray &bytes, VideoPacketExtraData *videoPacketExtraData)
{
    ArgReader reader(bytes);
    const quint8 type = reader.nextUInt8();
    const QByteArray data = reader.nextByteArray();
    if (reader.hasError()) {
        qWarning() << "Error deserialising VideoPacketExtraData";
        return false;
    }
    // Well-formed bytes are still refused when the type is not the one known value, so 0 (Invalid)
    // and 2 both fail here.
    if (type != AVPacketSideData) {
        qWarning().noquote() << "Error deserialising VideoPacketExtraData, invalid VideoPacketExtraData::Type: "
                                    + QString::number(type);
        return false;
    }
    *videoPacketExtraData = VideoPacketExtraData(Type(type), data);
    return true;
}

QByteArray VideoPacketExtraDataList::toByteArray() const
{
    if (isEmpty())
        return QByteArray();
    ArgList args;
    for (const VideoPacketExtraData &item : *this)
        args.appendByteArray(item.toByteArray());
    return args.data();
}

bool VideoPacketExtraDataList::fromByteArray(const QByteArray &bytes,
                                             VideoPacketExtraDataList *videoPacketExtraDataList)
{
    ArgReader reader(bytes);
    VideoPacketExtraDataList items;
    while (reader.hasNext()) {
        VideoPacketExtraData item;
        if (!VideoPacketExtraData::fromByteArray(reader.nextByteArray(), &item))
            return false;
        items.append(item);
    }
    // The loop does not look at the state of the outer reader, so its errors are picked up here,
    // before the output is assigned.
    if (reader.hasError()) {
        qWarning() << "Error deserializing VideoPacketExtraDataList";
        return false;
    }
    *videoPacketExtraDataList = items;
    return true;
}

} // namespace av_media_kit
