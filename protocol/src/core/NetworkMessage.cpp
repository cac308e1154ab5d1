/*
 * Turns messages into binary envelopes and back. A plain envelope is a 16-bit type followed by the
 * serialized arguments; a compressed one puts a mark before the type and holds the arguments in
 * qCompress form. Reading settles the type and its registered class first, then unpacks the
 * arguments and hands the parsed ArgList to that class's factory. Cloning and error responses use
 * the same registry lookup, so a type without a registered class can be written but neither read
 * back nor cloned.
 */
#include "core/NetworkMessage.h"

#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"
#include "core/registry/MessageClass.h"
#include "serialization/ByteArrayReader.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace client_server_protocol {

namespace {

constexpr quint16 compressedArgsMark = NetworkMessageType::NetworkMessageWithCompressedArgsDataMark;

void appendUInt16(QByteArray *bytes, quint16 value)
{
    // Converted first because the bytes are appended as they lie in memory: 258 becomes 02 01 on
    // any host.
    const quint16 le = qToLittleEndian(value);
    bytes->append(reinterpret_cast<const char *>(&le), sizeof(le));
}

// Undoes qCompress: a 4-byte big-endian size, then a zlib stream. The declared size is
// checked against the cap before anything is inflated, and the output grows only as
// far as the stream really inflates, so a small envelope cannot make a large buffer.
bool uncompressArgs(const char *data, qsizetype size, QByteArray *out)
{
    if (size < 4) {
        qCritical() << "Cannot uncompress args: too short";
        return false;
    }
    const quint32 declaredSize = qFromBigEndian<quint32>(data);
    if (declaredSize > NetworkMessage::MaxUncompressedArgsSize) {
        qCritical() << "Cannot uncompress args: declared size too large:" << declaredSize;
        return false;
    }
    // qCompress writes empty input as the count alone; a count of 0 followed by a
    // stream is inflated and held to its declared size like any other.
    if (declaredSize == 0 && size == 4) {
        out->clear();
        return true;
    }

    z_stream stream;
    // Zeroing leaves zalloc, zfree and opaque null, which makes zlib use its own allocator;
    // inflateInit reads these fields.
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK) {
        qCritical() << "Cannot uncompress args: inflateInit failed";
        return false;
    }
    const qsizetype compressedSize = size - 4;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + 4));
    stream.avail_in = uInt(qMin<qsizetype>(compressedSize, qsizetype(UINT_MAX)));

    QByteArray result;
    // One more byte than declared, so that a stream that inflates to more is caught.
    const qint64 limit = qint64(declaredSize) + 1;
    qint64 produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == result.size()) {
            // Starts at 64 KiB, or at the limit if that is smaller, and doubles up to the limit.
            // With 100000 bytes declared, the sizes are 65536 and then 100001.
            const qint64 grown = qMin<qint64>(limit, qMax<qint64>(64 * 1024, 2 * qint64(result.size())));
            // True only when the buffer is full at its limit, so the stream has already given more
            // than it declared. The status is still Z_OK here, and the check after the loop
            // rejects it.
            if (grown <= produced)
                break;
            result.resize(qsizetype(grown));
        }
        // Set again on each pass, since resize() may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + produced);
        stream.avail_out = uInt(result.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = qint64(result.size()) - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);

    // Both tests are needed: a truncated stream does not reach Z_STREAM_END, while a complete one
    // can still inflate to fewer or more bytes than declared.
    if (status != Z_STREAM_END || produced != qint64(declaredSize)) {
        qCritical() << "Cannot uncompress args: damaged data or wrong size";
        return false;
    }
    // Cuts off the unused tail of the grown buffer. The caller's array is written only on success,
    // so a failure leaves it as it was.
    result.truncate(qsizetype(produced));
    *out = result;
    return true;
}

} // namespace

NetworkMessage::NetworkMessage(NetworkMessageType type, bool isNull) : m_type(type), m_isNull(isNull) {}

NetworkMessage::~NetworkMessage() = default;

bool NetworkMessage::isRequest() const
{
    return false;
}

bool NetworkMessage::isResponse() const
{
    return false;
}

QByteArray NetworkMessage::toByteArray(bool allowCompression) const
{
    QByteArray payload = toArgs().data();
    QByteArray envelope;
    // The comparison is strict: 256 bytes stay plain, 257 are compressed. A type flagged
    // NoCompression stays plain at any size.
    if (allowCompression && m_type.isCompressionWorthIt() && payload.size() > CompressionThreshold) {
        payload = qCompress(payload, -1);
        envelope.reserve(4 + payload.size());
        // The mark has to come first, because readers tell the two layouts apart by the first
        // 16-bit value. With the type after it, the header is 4 bytes instead of 2.
        appendUInt16(&envelope, compressedArgsMark);
    } else {
        envelope.reserve(2 + payload.size());
    }
    appendUInt16(&envelope, quint16(m_type.value()));
    envelope.append(payload);
    return envelope;
}

// Stops after the header, so damaged arguments go unnoticed here. An envelope too short for its
// header gives Unknown.
NetworkMessageType NetworkMessage::type(const QByteArray &serializedNetworkMessage)
{
    ByteArrayReader reader(&serializedNetworkMessage);
    unsigned short value = 0;
    if (!reader.readUInt16(&value)) {
        qCritical() << "Cannot read quint16 from serializedNetworkMessage";
        return NetworkMessageType::Unknown;
    }
    if (value != compressedArgsMark)
        return NetworkMessageType::fromInt(value);
    if (!reader.readUInt16(&value)) {
        qCritical() << "Cannot read quint16 from serializedNetworkMessage";
        return NetworkMessageType::Unknown;
    }
    return NetworkMessageType::fromInt(value);
}

NetworkMessage *NetworkMessage::createFromByteArray(const QByteArray &serializedNetworkMessage)
{
    ByteArrayReader reader(&serializedNetworkMessage);
    unsigned short typeValue = 0;
    if (!reader.readUInt16(&typeValue)) {
        qCritical() << "Cannot read quint16 from serializedNetworkMessage";
        return nullptr;
    }
    // Kept in a flag because the second read overwrites typeValue with the real type, while the
    // header size and the inflating path below still depend on the mark.
    const bool compressed = typeValue == compressedArgsMark;
    if (compressed && !reader.readUInt16(&typeValue)) {
        qCritical() << "Cannot read quint16 from serializedNetworkMessage";
        return nullptr;
    }
    const NetworkMessageType type = NetworkMessageType::fromInt(typeValue);
    if (type == NetworkMessageType::Unknown) {
        qCritical() << "Unexpected typeValue=" << typeValue;
        return nullptr;
    }
    // A leading mark has been consumed by now, so this catches a mark followed by another mark.
    if (type == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) {
        qCritical() << "NetworkMessageWithCompressedArgsDataMark is unexpected";
        return nullptr;
    }
    // Decided on the type alone, before anything is decompressed or parsed.
    const registry::MessageClass *messageClass = registry::findMessageClass(type);
    if (!messageClass) {
        qCritical() << "Unhandled case:" << QString::number(type.value());
        return nullptr;
    }

    // The successful reads above show that this many bytes are present, as sliced() requires. A
    // plain envelope of just 2 bytes leaves empty arguments.
    const qsizetype headerSize = compressed ? 4 : 2;
    QByteArray argBytes;
    if (compressed) {
        if (!uncompressArgs(serializedNetworkMessage.constData() + headerSize,
                            serializedNetworkMessage.size() - headerSize, &argBytes)) {
            return nullptr;
        }
    } else {
        argBytes = serializedNetworkMessage.sliced(headerSize);
    }

    ArgList args;
    if (!ArgList::fromByteArray(argBytes, &args)) {
        qCritical() << "Cannot create args";
        return nullptr;
    }
    NetworkMessage *message = messageClass->createFromArgs(args);
    if (!message) {
        qCritical() << "Cannot create" << messageClass->name << "from QByteArray";
        return nullptr;
    }
    return message;
}

NetworkMessage *NetworkMessage::clone() const
{
    if (m_type == NetworkMessageType::Unknown) {
        qCritical() << "Unknown is unexpected";
        return nullptr;
    }
    if (m_type == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) {
        qCritical() << "NetworkMessageWithCompressedArgsDataMark is unexpected";
        return nullptr;
    }
    // The class is chosen by m_type, not by the object's C++ type. A subclass must therefore be
    // constructed with the type it is registered under, or another class's clone function is
    // called on it.
    const registry::MessageClass *messageClass = registry::findMessageClass(m_type);
    if (!messageClass) {
        qCritical() << "Unhandled case:" << QString::number(m_type.value());
        return nullptr;
    }
    return messageClass->clone(*this);
}

QSharedPointer<Response> NetworkMessage::createErrorResponse(const Request &request, const ResponseError &error)
{
    const NetworkMessageType requestType = request.type();
    if (!requestType.hasErrorResponse())
        return QSharedPointer<Response>();
    // Partners are matched by name, so a FooRequest looks up the class of FooResponse. The factory
    // entry is optional and is tested before the call. Unlike the failures in clone(), a null
    // result from here is not logged by this method.
    const registry::MessageClass *messageClass = registry::findMessageClass(requestType.responseType());
    if (!messageClass || !messageClass->createErrorResponse)
        return QSharedPointer<Response>();
    return QSharedPointer<Response>(messageClass->createErrorResponse(request.requestId(), error));
}

QByteArray NetworkMessage::userSessionIdHash(const QByteArray &userSessionId)
{
    // SHA-1 gives 20 bytes, of which the last 4 are dropped.
    return QCryptographicHash::hash(userSessionId, QCryptographicHash::Sha1).left(16);
}

} // namespace client_server_protocol
