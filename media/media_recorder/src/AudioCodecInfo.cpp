/*
 * Answers which sample formats, rates and channel counts an audio encoder takes, and picks the
 * format to open it with. The lists come from a lookup by codec id or from the caller. Support
 * queries and format choice read them under one rule: an empty list accepts what is asked, and a
 * null info is turned away before the lists count.
 */
#include "AudioCodecInfo.h"

#include "impl/utils/Utils.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace media_recorder {

using av_media_kit::AudioFrameFormat;
using media_recorder_impl::Utils;

namespace {

// The null test is needed because a default-built info has empty lists too and would otherwise
// accept any value.
template <typename T>
bool isListed(bool isNull, const QList<T> &list, const T &value)
{
    return !isNull && (list.isEmpty() || list.contains(value));
}

// The requested value when listed (or anything goes); else the nearest, the first on a tie.
int nearest(const QList<int> &accepted, int requested)
{
    if (accepted.isEmpty() || accepted.contains(requested))
        return requested;
    int best = accepted.first();
    for (int value : accepted) {
        // Widened to 64 bits so the difference of two ints cannot overflow. The strict comparison
        // keeps the earlier entry on a tie: with 48000 then 44100 listed, 46050 is 1950 from both
        // and gives 48000.
        if (std::llabs(qint64(value) - requested) < std::llabs(qint64(best) - requested))
            best = value;
    }
    return best;
}

// Only joins; quotes, where wanted, are already in the items.
QString quotedList(const QStringList &items)
{
    return items.isEmpty() ? QStringLiteral("any") : items.join(QStringLiteral(", "));
}

} // namespace

AudioCodecInfo::AudioCodecInfo(int codecId)
{
    // The lookup is handed the members themselves, so a failure resets the whole object in case
    // some were filled.
    if (Utils::getAudioCodecDataByCodecId(codecId, &m_name, &m_description, &m_sampleFormats, &m_sampleRates,
                                          &m_channelCounts))
        m_id = codecId;
    else
        *this = AudioCodecInfo();
}

AudioCodecInfo::AudioCodecInfo(int codecId, const QString &name, const QString &description,
                               const QList<SampleFormat> &sampleFormats, const QList<int> &sampleRates,
                               const QList<int> &channelCounts)
    : m_id(codecId)
    , m_name(name)
    , m_description(description)
    , m_sampleFormats(sampleFormats)
    , m_sampleRates(sampleRates)
    , m_channelCounts(channelCounts)
{
}

bool AudioCodecInfo::isSampleFormatSupported(SampleFormat sampleFormat) const
{
    return isListed(isNull(), m_sampleFormats, sampleFormat);
}

bool AudioCodecInfo::isChannelCountSupported(int channelCount) const
{
    return isListed(isNull(), m_channelCounts, channelCount);
}

bool AudioCodecInfo::isSampleRateSupported(int sampleRate) const
{
    return isListed(isNull(), m_sampleRates, sampleRate);
}

AudioFrameFormat AudioCodecInfo::closestSupportedFormat(const AudioFrameFormat &requested) const
{
    if (isNull() || !requested.isValid())
        return AudioFrameFormat();

    SampleFormat format = requested.m_sampleFormat;
    if (!m_sampleFormats.isEmpty() && !m_sampleFormats.contains(format)) {
        const bool planar = AudioFrameFormat::isPlanar(format);
        QList<SampleFormat> candidates;
        for (SampleFormat f : m_sampleFormats) {
            if (AudioFrameFormat::isPlanar(f) == planar)
                candidates.append(f);
        }
        // No listed format has the wanted planarity, so those of the other kind compete instead.
        if (candidates.isEmpty())
            candidates = m_sampleFormats;
        // Sorted by enumerator value, so the encoder's own order does not count. The search then
        // takes the first format wide enough: from 1, 4 and 8 bytes a 2-byte request gets 4, while
        // from 1 and 2 bytes an 8-byte request gets the last, 2.
        std::stable_sort(candidates.begin(), candidates.end());
        const int width = AudioFrameFormat::bytesPerSample(format);
        const auto wide = std::find_if(candidates.cbegin(), candidates.cend(),
                                       [&](SampleFormat f) { return AudioFrameFormat::bytesPerSample(f) >= width; });
        format = wide != candidates.cend() ? *wide : candidates.last();
    }
    return AudioFrameFormat(format, nearest(m_sampleRates, requested.m_sampleRate),
                            nearest(m_channelCounts, requested.m_channelCount));
}

QString AudioCodecInfo::toString() const
{
    QStringList formats;
    for (SampleFormat f : m_sampleFormats)
        formats.append(QStringLiteral("\"%1\"").arg(int(f)));
    QStringList channels;
    for (int c : m_channelCounts)
        channels.append(QStringLiteral("\"%1\"").arg(c));
    QStringList rates;
    for (int r : m_sampleRates)
        rates.append(QString::number(r));
    // A single arg call with several strings fills the places in one pass, so a "%1" inside a name
    // or description stays as it is.
    return QStringLiteral("AudioCodecInfo{id: %1, name: \"%2\", description: \"%3\", supportedSampleFormats: [%4], "
                          "supportedChannelCounts: [%5], supportedSampleRates: [%6]}")
        .arg(QString::number(m_id), m_name, m_description, quotedList(formats), quotedList(channels), quotedList(rates));
}

} // namespace media_recorder
