// Packets of one received voice stream, as a peer may send them, with pulls of audio
// between them. The input is a list of records; the first byte of each picks:
//   0  a packet: sequence number (2 bytes), timestamp (4), arrival step in ms (1), payload
//      length (1) and that many payload bytes
//   1  a pull of 1 to 8 frames of 10 ms (next byte)
//   2  a copy of the last packet again (a duplicate)
//   3  a packet like 0 whose numbers are the last packet's moved by signed steps (2 + 4)
// Every pull must give 10 ms of stereo at 48000 Hz, and the buffer stays within its bounds.
#include "impl/AudioChannelSource.h"
#include "impl/NetEq.h"

#include <webrtc/modules/interface/module_common_types.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

class Reader
{
public:
    Reader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool atEnd() const { return m_position >= m_size; }
    template<typename T>
    T next()
    {
        T value{};
        const size_t n = std::min(sizeof(T), m_size - std::min(m_position, m_size));
        std::memcpy(&value, m_data + m_position, n);
        m_position += sizeof(T);
        return value;
    }
    QByteArray bytes(size_t count)
    {
        const size_t available = m_size - std::min(m_position, m_size);
        const size_t n = std::min(count, available);
        QByteArray result(reinterpret_cast<const char *>(m_data + std::min(m_position, m_size)), qsizetype(n));
        m_position += count;
        return result;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;
    voip_handler_impl::AudioChannelSource channel(1);
    webrtc::AudioFrame frame;
    Reader reader(data, size);
    qint64 now = 0;
    quint16 lastSequenceNumber = 0;
    quint32 lastTimestamp = 0;
    QByteArray lastPayload;
    int records = 0;
    while (!reader.atEnd() && ++records < 4000) {
        const uint8_t op = reader.next<uint8_t>() % 4;
        if (op == 1) {
            const int frames = reader.next<uint8_t>() % 8 + 1;
            for (int i = 0; i < frames; ++i) {
                const auto info = channel.GetAudioFrameWithInfo(48000, &frame);
                check(info != voip_handler_impl::AudioMixer::Source::AudioFrameInfo::kError);
                check(frame.samples_per_channel_ == 480 && frame.num_channels_ == 2 && frame.sample_rate_hz_ == 48000);
                check(channel.level() >= 0.0 && channel.level() <= 1.0);
            }
            continue;
        }
        if (op == 2) {
            channel.handle(lastPayload, lastSequenceNumber, lastTimestamp, now);
            continue;
        }
        if (op == 0) {
            lastSequenceNumber = reader.next<quint16>();
            lastTimestamp = reader.next<quint32>();
        } else {
            lastSequenceNumber = quint16(lastSequenceNumber + reader.next<qint16>());
            lastTimestamp = quint32(lastTimestamp + quint32(reader.next<qint32>()));
        }
        now += reader.next<uint8_t>();
        lastPayload = reader.bytes(reader.next<uint8_t>());
        channel.handle(lastPayload, lastSequenceNumber, lastTimestamp, now);
        check(channel.netEq().packetCount() <= 500);
        check(channel.netEq().CurrentNetworkStatistics().current_buffer_size_ms <= 400);
    }
    return 0;
}
