#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

#include <pipewire/pipewire.h>

namespace testkit {

// A PipeWire video source node in the test process (the daemon of PipeWireDaemon): a
// driving output stream of media class "Video/Source" that sends a known pattern in one
// raw format about every 20 ms, with a VideoCrop and a Cursor meta when the buffers carry
// them. The chunk of each buffer can be laid out wrongly on purpose. It also watches the
// daemon's registry, to find a consumer's node and to link to it through the link
// factory when no session manager does.
class PipeWireVideoSource
{
public:
    enum class Layout {
        Packed,        // stride width x bytes per pixel, offset 0
        StrideZero,    // packed rows, chunk stride 0
        Padded,        // rows padded by 64 bytes, stated in the chunk
        StrideTooLong, // the chunk claims twice the real stride: rows past the buffer's end
        OffsetPastEnd, // the chunk starts in the buffer's second half
        Corrupted,     // packed, flagged corrupted
    };

    // format: a SPA video format (SPA_VIDEO_FORMAT_BGRx etc.).
    PipeWireVideoSource(uint32_t format, const QSize &size);
    ~PipeWireVideoSource();
    PipeWireVideoSource(const PipeWireVideoSource &) = delete;
    PipeWireVideoSource &operator=(const PipeWireVideoSource &) = delete;

    // Connects to the daemon and waits until the node exists. False, with errorString().
    bool start();
    // Destroys the stream: its node disappears from the registry.
    void removeNode();

    QString errorString() const { return m_errorString; }
    uint32_t nodeId() const { return m_nodeId.load(); }
    quint64 serial() const;

    void setLayout(Layout layout);
    // A null rectangle sends no crop region (a zero region).
    void setCrop(const QRect &crop);
    // (-1, -1) sends cursor id 0 (no cursor).
    void setCursor(const QPoint &position);
    int framesSent() const { return m_framesSent.load(); }

    // The ids of every node of the daemon.
    QList<uint32_t> nodeIds() const;
    // "id: node name / media name" of every node, for failure messages.
    QStringList nodeNames() const;
    // The node this source's first link feeds, 0 while there is none.
    uint32_t linkedInputNode() const;
    // The id of the node of that node or media name, 0 while there is none.
    uint32_t nodeIdByName(const QString &nodeName) const;
    bool isLinkedTo(uint32_t inputNodeId) const;
    // Links this source's output to the input node through the link factory.
    bool linkTo(uint32_t inputNodeId);

    // The pattern's colour at a pixel, as the source means it.
    static QRgb patternPixel(int x, int y);

private:
    struct Global
    {
        QString type;
        QString nodeName;
        QString mediaName;
        quint64 serial = 0;
        uint32_t linkOutput = 0;
        uint32_t linkInput = 0;
    };

    void onProcess();
    void onParamChanged(uint32_t id, const struct spa_pod *param);
    void onGlobal(uint32_t id, const char *type, const struct spa_dict *props);
    void onGlobalRemove(uint32_t id);
    void fill(struct spa_buffer *buffer);

    static void processCallback(void *data);
    static void paramChangedCallback(void *data, uint32_t id, const struct spa_pod *param);
    static void stateChangedCallback(void *data, pw_stream_state oldState, pw_stream_state state, const char *error);
    static void globalCallback(void *data, uint32_t id, uint32_t permissions, const char *type, uint32_t version,
                               const struct spa_dict *props);
    static void globalRemoveCallback(void *data, uint32_t id);
    static void timerCallback(void *data, uint64_t expirations);

    uint32_t m_format;
    QSize m_size;
    int m_bytesPerPixel;
    pw_thread_loop *m_loop = nullptr;
    pw_context *m_context = nullptr;
    pw_core *m_core = nullptr;
    pw_stream *m_stream = nullptr;
    pw_registry *m_registry = nullptr;
    spa_source *m_timer = nullptr;
    spa_hook m_streamListener{};
    spa_hook m_registryListener{};
    QString m_errorString;
    std::atomic<uint32_t> m_nodeId{0};
    std::atomic<int> m_framesSent{0};

    mutable QMutex m_mutex;
    Layout m_layout = Layout::Packed;
    QRect m_crop;
    QPoint m_cursor{-1, -1};
    QHash<uint32_t, Global> m_globals;
};

} // namespace testkit
