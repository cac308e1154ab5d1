/*
 * Groups the encoded layers of one picture under a shared sequence number and key frame flag. The
 * layers stay in the order given to the constructor, which accepts an empty list and still makes
 * the frame non-null.
 */
#pragma once

#include "video_frame/SvcVideoFrameLayer.h"

#include <QList>
#include <QSize>
#include <QString>

// A scalable video frame: its encoded layers and the size of the original picture.
class SvcVideoFrame
{
public:
    SvcVideoFrame() = default;
    SvcVideoFrame(int sequenceNumber, bool isKeyFrame, const QList<SvcVideoFrameLayer> &layers,
                  const QSize &originalSize)
        : m_isNull(false)
        , m_sequenceNumber(sequenceNumber)
        , m_isKeyFrame(isKeyFrame)
        , m_layers(layers)
        , m_originalSize(originalSize)
    {
    }

    bool isNull() const { return m_isNull; }
    int sequenceNumber() const { return m_sequenceNumber; }
    bool isKeyFrame() const { return m_isKeyFrame; }
    const QList<SvcVideoFrameLayer> &layers() const { return m_layers; }
    const QSize &originalSize() const { return m_originalSize; }

    QString toString() const;

private:
    bool m_isNull = true;
    // Zero is also a possible real number, so use isNull() to detect an unset frame.
    int m_sequenceNumber = 0;
    bool m_isKeyFrame = false;
    QList<SvcVideoFrameLayer> m_layers;
    QSize m_originalSize;
};
