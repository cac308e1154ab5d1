/*
 * Pairs the encoded bytes of one layer with their resolution and bitrate.
 */
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// One encoded layer of a scalable video frame.
class SvcVideoFrameLayer
{
public:
    // With no default constructor, a layer always has its bitrate set, although the member has no
    // initial value.
    SvcVideoFrameLayer(const QSize &resolution, int bitrate, const QByteArray &data)
        : m_resolution(resolution)
        , m_bitrate(bitrate)
        , m_data(data)
    {
    }

    const QSize &resolution() const { return m_resolution; }
    int bitrate() const { return m_bitrate; }
    const QByteArray &data() const { return m_data; }

    QString toString() const;

private:
    QSize m_resolution;
    int m_bitrate;
    QByteArray m_data;
};
