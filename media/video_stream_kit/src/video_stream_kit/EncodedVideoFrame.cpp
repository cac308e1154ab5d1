/*
 * Holds compressed video frames and turns them into bytes and back. A frame is a list of layers
 * plus header fields and user data; toByteArray writes these as one flat argument list, and
 * fromByteArray reads them in the same order with a running index. The two functions must change
 * together, since no field names are stored. Reading checks only that the elements are present and
 * of the right type, so callers use isValid to learn whether the content is usable. The text forms
 * serve logging.
 */
#include "video_stream_kit/EncodedVideoFrame.h"

#include "serialization/ArgList.h"

#include <QDebug>

EncodedVideoFrameSVCLayer::EncodedVideoFrameSVCLayer(const QSize &resolution, quint32 bitrate, const QByteArray &data)
    : resolution(resolution)
    , bitrate(bitrate)
    , data(data)
{
}

// Needs a positive size, a non-zero bitrate and some data; a default-constructed layer fails on
// all three.
bool EncodedVideoFrameSVCLayer::isValid() const
{
    return resolution.width() > 0 && resolution.height() > 0 && bitrate != 0 && !data.isEmpty();
}

QString EncodedVideoFrameSVCLayer::toString() const
{
    if (!isValid())
        return QStringLiteral("EncodedVideoFrameSVCLayer[Invalid]");
    return QStringLiteral("EncodedVideoFrameSVCLayer[resolution=%1x%2,bitrate=%3,dataSize=%4]")
        .arg(resolution.width())
        .arg(resolution.height())
        .arg(bitrate)
        .arg(data.size());
}

// The only constructor that clears m_isNull. A default-constructed frame stays null even if its
// public fields are filled in later.
EncodedVideoFrame::EncodedVideoFrame(VideoCodecType codecType, quint32 sequenceNumber, const QSize &originalFrameSize,
                                     const QList<EncodedVideoFrameSVCLayer> &layers, bool isKeyFrame)
    : codecType(codecType)
    , sequenceNumber(sequenceNumber)
    , originalFrameSize(originalFrameSize)
    , layers(layers)
    , isKeyFrame(isKeyFrame)
    , m_isNull(false)
{
}

// One bad layer makes the whole frame invalid. The sequence number, codec and original size are
// not looked at.
bool EncodedVideoFrame::isValid() const
{
    if (m_isNull || layers.isEmpty())
        return false;
    for (const EncodedVideoFrameSVCLayer &layer : layers) {
        if (!layer.isValid())
            return false;
    }
    return true;
}

// Takes the last layer without comparing sizes, so it relies on the layers being stored lowest
// resolution first.
QSize EncodedVideoFrame::maxResolution() const
{
    if (m_isNull || layers.isEmpty())
        return QSize(-1, -1);
    return layers.last().resolution;
}

// Writes five header elements, three per layer, then the user data. With two layers the user data
// is therefore element 11, counting from 0. Validity is not required: a non-null frame without
// layers is written with a count of 0.
QByteArray EncodedVideoFrame::toByteArray() const
{
    if (m_isNull)
        return {};
    ArgList args;
    args.appendInt32(codecType.value());
    args.appendUInt32(sequenceNumber);
    args.appendSize(originalFrameSize);
    args.appendBool(isKeyFrame);
    args.appendInt32(int(layers.size()));
    for (const EncodedVideoFrameSVCLayer &layer : layers) {
        args.appendSize(layer.resolution);
        args.appendUInt32(layer.bitrate);
        args.appendByteArray(layer.data);
    }
    args.appendByteArray(userData);
    return args.data();
}

EncodedVideoFrame EncodedVideoFrame::fromByteArray(const QByteArray &data)
{
    if (data.isEmpty()) {
        qCritical() << "Data is empty";
        return {};
    }
    ArgList args;
    if (!ArgList::fromByteArray(data, &args)) {
        qCritical() << "Corrupted args data";
        return {};
    }
    qint64 index = 0;
    // Captures index by reference, so the log names the element that failed. This works because
    // index moves on only after a successful read.
    const auto wrongArgs = [&args, &index]() {
        qCritical().noquote() << QStringLiteral("Wrong args at index %1: \"%2\"").arg(index).arg(args.toString());
        return EncodedVideoFrame();
    };

    int codecValue = 0;
    quint32 sequenceNumber = 0;
    QSize originalFrameSize;
    bool isKeyFrame = false;
    int layerCount = 0;
    if (!args.getInt32(index, &codecValue))
        return wrongArgs();
    ++index;
    if (!args.getUInt32(index, &sequenceNumber))
        return wrongArgs();
    ++index;
    if (!args.getSize(index, &originalFrameSize))
        return wrongArgs();
    ++index;
    if (!args.getBool(index, &isKeyFrame))
        return wrongArgs();
    ++index;
    if (!args.getInt32(index, &layerCount))
        return wrongArgs();
    ++index;

    // A negative count reads layers until an element is missing, which then fails.
    QList<EncodedVideoFrameSVCLayer> layers;
    // The count comes from the data and reserves no memory; one that is too large fails at the
    // first missing element.
    for (int k = 0; layerCount < 0 || k < layerCount; ++k) {
        EncodedVideoFrameSVCLayer layer;
        if (!args.getSize(index, &layer.resolution))
            return wrongArgs();
        ++index;
        if (!args.getUInt32(index, &layer.bitrate))
            return wrongArgs();
        ++index;
        if (!args.getByteArray(index, &layer.data))
            return wrongArgs();
        ++index;
        layers.append(layer);
    }
    QByteArray userData;
    if (!args.getByteArray(index, &userData))
        return wrongArgs();

    // An unknown codec number does not reject the frame: fromInt logs it and the frame carries
    // None.
    EncodedVideoFrame frame(VideoCodecType::fromInt(codecValue), sequenceNumber, originalFrameSize, layers,
                            isKeyFrame);
    frame.userData = userData;
    return frame;
}

QString EncodedVideoFrame::toString() const
{
    if (m_isNull)
        return QStringLiteral("EncodedVideoFrame[Null]");
    QString layerTexts;
    for (const EncodedVideoFrameSVCLayer &layer : layers)
        layerTexts += layer.toString();
    return QStringLiteral("EncodedVideoFrame[codecType=%1,sequenceNumber=%2,originalFrameSize=%3x%4,layers=(%5),"
                          "isKeyFrame=%6,userDataSize=%7]")
        .arg(codecType.toString())
        .arg(sequenceNumber)
        .arg(originalFrameSize.width())
        .arg(originalFrameSize.height())
        .arg(layerTexts, isKeyFrame ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(userData.size());
}

QDebug operator<<(QDebug debug, const EncodedVideoFrameSVCLayer &layer)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << layer.toString();
    return debug;
}

QDebug operator<<(QDebug debug, const EncodedVideoFrame &frame)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << frame.toString();
    return debug;
}
