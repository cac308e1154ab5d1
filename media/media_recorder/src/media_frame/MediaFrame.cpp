/*
 * Common base of audio and video frames: it owns one AVFrame and gives access to its planes and
 * times. planesCount() picks the FFmpeg rule by the object's C++ type, and the plane functions
 * check their index against it. Whatever may change the frame goes through detach() first, so that
 * clones sharing the buffers keep their contents; the const functions read without detaching.
 */
#include "media_frame/MediaFrame.h"

#include "impl/MediaFramePrivate.h"
#include "media_frame/AudioFrame.h"
#include "media_frame/VideoFrame.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

namespace media_recorder {

using media_recorder_impl::MediaFramePrivate;

MediaFrame::MediaFrame(AVFrame *data) : m_data(data) {}

MediaFrame::~MediaFrame()
{
    // The object is the frame's sole owner; copying is deleted in the class so that two objects
    // never free the same pointer.
    MediaFramePrivate::free(&m_data);
}

bool MediaFrame::isAudioFrame() const
{
    return dynamic_cast<const AudioFrame *>(this) != nullptr;
}

bool MediaFrame::isVideoFrame() const
{
    return dynamic_cast<const VideoFrame *>(this) != nullptr;
}

void MediaFrame::detach()
{
    MediaFramePrivate::detach(m_data);
}

int MediaFrame::planesCount() const
{
    if (isVideoFrame()) {
        const int count = av_pix_fmt_count_planes(static_cast<AVPixelFormat>(m_data->format));
        // FFmpeg reports an unknown pixel format as a negative error code, which becomes no planes
        // here.
        return count < 0 ? 0 : count;
    }
    if (isAudioFrame()) {
        if (!av_sample_fmt_is_planar(static_cast<AVSampleFormat>(m_data->format)))
            return 1;
        return m_data->ch_layout.nb_channels < 0 ? 0 : m_data->ch_layout.nb_channels;
    }
    return 0;
}

const void *MediaFrame::constPlaneData(int plane) const
{
    if (plane < 0 || plane >= planesCount())
        return nullptr;
    return m_data->extended_data[plane];
}

void *MediaFrame::planeData(int plane)
{
    if (plane < 0 || plane >= planesCount())
        return nullptr;
    // Must come before the pointer is read: detaching can move the data to new buffers, and an
    // earlier pointer would still lead to the shared ones.
    detach();
    return m_data->extended_data[plane];
}

int MediaFrame::planeLineSize(int plane) const
{
    if (plane < 0 || plane >= planesCount())
        return 0;
    // FFmpeg fills only the first line size for audio, and the array has 8 entries, so indexing it
    // by channel could also run past its end.
    return isAudioFrame() ? m_data->linesize[0] : m_data->linesize[plane];
}

QList<const void *> MediaFrame::constPlanesData() const
{
    QList<const void *> planes;
    const int count = planesCount();
    for (int i = 0; i < count; ++i)
        planes.append(m_data->extended_data[i]);
    return planes;
}

QList<void *> MediaFrame::planesData()
{
    QList<void *> planes;
    const int count = planesCount();
    if (count == 0)
        return planes;
    // Once for all planes, before any pointer is collected.
    detach();
    for (int i = 0; i < count; ++i)
        planes.append(m_data->extended_data[i]);
    return planes;
}

QList<int> MediaFrame::planeLineSizes() const
{
    QList<int> sizes;
    const int count = planesCount();
    for (int i = 0; i < count; ++i)
        sizes.append(planeLineSize(i));
    return sizes;
}

Rational MediaFrame::timeBase() const
{
    return Rational(m_data->time_base.num, m_data->time_base.den);
}

void MediaFrame::setTimeBase(const Rational &timeBase)
{
    detach();
    // Saved before the overwrite, because both rescalings below need the old unit.
    const AVRational oldBase = m_data->time_base;
    const AVRational newBase{timeBase.numerator(), timeBase.denominator()};
    m_data->time_base = newBase;
    if (av_cmp_q(oldBase, newBase) == 0)
        return;
    // The no-timestamp value is the lowest 64-bit integer, so this test leaves it intact; zero is
    // the same in any unit.
    if (m_data->pts > 0)
        m_data->pts = av_rescale_q(m_data->pts, oldBase, newBase);
    if (m_data->pkt_duration > 0) {
        // Going from 1/48000 to 1/1000, a duration of 1024 becomes 21, while 10 rounds to 0 and is
        // raised to 1 so that the frame keeps a length.
        const qint64 duration = av_rescale_q(m_data->pkt_duration, oldBase, newBase);
        m_data->pkt_duration = duration > 0 ? duration : 1;
    }
}

qint64 MediaFrame::presentationTime() const
{
    return m_data->pts;
}

void MediaFrame::setPresentationTime(qint64 presentationTime)
{
    detach();
    m_data->pts = presentationTime;
}

qint64 MediaFrame::presentationDuration() const
{
    return m_data->pkt_duration;
}

void MediaFrame::setPresentationDuration(qint64 presentationDuration)
{
    detach();
    m_data->pkt_duration = presentationDuration;
}

} // namespace media_recorder
