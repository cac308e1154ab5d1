/*
 * Publishes a test video stream to a PipeWire daemon and watches the daemon's registry over the
 * same connection. start() creates the stream and a 20 ms timer, runs them on a PipeWire loop
 * thread and waits until the node is announced. Each tick triggers the stream, whose process
 * callback takes a buffer, has fill() draw the pattern and queues it. Registry callbacks maintain
 * m_globals, which the node and link queries read. m_mutex guards m_globals and the layout, crop
 * and cursor between the caller's thread and the loop thread; removeNode() and linkTo() take the
 * loop's own lock for their PipeWire calls.
 */
#include "testkit/PipeWireVideoSource.h"

#include <QDeadlineTimer>
#include <QThread>

#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <cstring>

namespace testkit {

namespace {

// Extra bytes at the end of each row in the Padded layout. The buffers are requested with this
// room whatever the layout, so the layout can change between frames without a new negotiation.
constexpr int PaddingBytes = 64;
// Room for the cursor header, a bitmap header and 64 x 64 pixels of four bytes, which alone are
// 16384 bytes.
constexpr int CursorMetaSize = int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + 64 * 64 * 4);

// Must agree with writePixel() about how many bytes a pixel takes, since fill() steps through a
// row by this number.
int bytesPerPixelOf(uint32_t format)
{
    switch (format) {
    case SPA_VIDEO_FORMAT_RGB:
    case SPA_VIDEO_FORMAT_BGR:
        return 3;
    default:
        return 4;
    }
}

// Writes one pixel of the pattern in the source's format.
void writePixel(uint8_t *p, uint32_t format, QRgb rgb)
{
    const uint8_t r = uint8_t(qRed(rgb));
    const uint8_t g = uint8_t(qGreen(rgb));
    const uint8_t b = uint8_t(qBlue(rgb));
    switch (format) {
    case SPA_VIDEO_FORMAT_BGRx: // padding 0: a reader must not take it for alpha
        p[0] = b, p[1] = g, p[2] = r, p[3] = 0;
        break;
    case SPA_VIDEO_FORMAT_BGRA:
        p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
        break;
    case SPA_VIDEO_FORMAT_RGBx:
        p[0] = r, p[1] = g, p[2] = b, p[3] = 0;
        break;
    case SPA_VIDEO_FORMAT_RGBA:
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        break;
    case SPA_VIDEO_FORMAT_RGB:
        p[0] = r, p[1] = g, p[2] = b;
        break;
    case SPA_VIDEO_FORMAT_BGR:
        p[0] = b, p[1] = g, p[2] = r;
        break;
    // Another format writes nothing, so its pixels keep the filler bytes that fill() put there.
    default:
        break;
    }
}

} // namespace

// Depends on the coordinates alone, so a received frame can be checked pixel by pixel against it.
// The channels follow different formulas, which exposes swapped channels or shifted rows: (10, 3)
// gives red 73, green 45 and blue 9. The masks wrap large values: at (40, 0) red is 280 & 255 =
// 24.
QRgb PipeWireVideoSource::patternPixel(int x, int y)
{
    return qRgb((x * 7 + y) & 0xff, (y * 5 + x * 3) & 0xff, (x ^ y) & 0xff);
}

PipeWireVideoSource::PipeWireVideoSource(uint32_t format, const QSize &size)
    : m_format(format)
    , m_size(size)
    , m_bytesPerPixel(bytesPerPixelOf(format))
{
}

PipeWireVideoSource::~PipeWireVideoSource()
{
    // Stopping the loop joins its thread, so no callback runs during the rest and no lock is
    // needed. The objects then go in reverse order of creation, the loop last because the context
    // was made on it. The null checks cover a start() that failed half-way and a stream already
    // taken by removeNode().
    if (m_loop)
        pw_thread_loop_stop(m_loop);
    if (m_stream)
        pw_stream_destroy(m_stream);
    if (m_registry)
        pw_proxy_destroy(reinterpret_cast<pw_proxy *>(m_registry));
    if (m_core)
        pw_core_disconnect(m_core);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop)
        pw_thread_loop_destroy(m_loop);
}

// On failure returns false with m_errorString set and leaves whatever was created to the
// destructor.
bool PipeWireVideoSource::start()
{
    // A static local, so that pw_init() runs once in the process however many sources are started,
    // even from several threads.
    static const bool initialised = [] {
        pw_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(initialised);

    m_loop = pw_thread_loop_new("TestVideoSource", nullptr);
    m_context = m_loop ? pw_context_new(pw_thread_loop_get_loop(m_loop), nullptr, 0) : nullptr;
    m_core = m_context ? pw_context_connect(m_context, nullptr, 0) : nullptr;
    if (!m_core) {
        m_errorString = QStringLiteral("Cannot connect to the PipeWire daemon");
        return false;
    }

    // Static because PipeWire keeps the pointer to the callback table and not a copy; a table on
    // the stack would dangle after start() returns. The stream's table below is static for the
    // same reason.
    static const pw_registry_events registryEvents = [] {
        pw_registry_events e{};
        e.version = PW_VERSION_REGISTRY_EVENTS;
        e.global = &PipeWireVideoSource::globalCallback;
        e.global_remove = &PipeWireVideoSource::globalRemoveCallback;
        return e;
    }();
    m_registry = pw_core_get_registry(m_core, PW_VERSION_REGISTRY, 0);
    pw_registry_add_listener(m_registry, &m_registryListener, &registryEvents, this);

    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.state_changed = &PipeWireVideoSource::stateChangedCallback;
        e.param_changed = &PipeWireVideoSource::paramChangedCallback;
        e.process = &PipeWireVideoSource::processCallback;
        return e;
    }();
    pw_properties *props = pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_NODE_NAME,
                                             "ombrix-test-video-source", nullptr);
    // The stream takes ownership of the properties, so they are not freed here, unlike those in
    // linkTo().
    m_stream = pw_stream_new(m_core, "ombrix-test-video-source", props);
    pw_stream_add_listener(m_stream, &m_streamListener, &events, this);

    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    const spa_rectangle size = SPA_RECTANGLE(uint32_t(m_size.width()), uint32_t(m_size.height()));
    // Format, size and rate are each offered as one fixed value, not a choice, so a consumer that
    // cannot take exactly these will not negotiate a format. The rate of 50 frames a second
    // matches the 20 ms timer below.
    const spa_fraction rate = SPA_FRACTION(50, 1);
    const spa_pod *params[1];
    params[0] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format, SPA_POD_Id(m_format), SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate)));
    // As a driver, the stream sets the pace of its graph and produces a frame when timerCallback()
    // triggers it. Mapped buffers give fill() a plain memory pointer to write to.
    if (pw_stream_connect(m_stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params, 1)
        < 0) {
        m_errorString = QStringLiteral("pw_stream_connect failed");
        return false;
    }

    // The first value is the delay before the first tick and the interval the time between later
    // ones; the last argument, false, makes the delay relative to now.
    m_timer = pw_loop_add_timer(pw_thread_loop_get_loop(m_loop), &PipeWireVideoSource::timerCallback, this);
    timespec value{0, 20 * 1000 * 1000};
    timespec interval{0, 20 * 1000 * 1000};
    pw_loop_update_timer(pw_thread_loop_get_loop(m_loop), m_timer, &value, &interval, false);

    // Nothing above needed the loop lock, because the thread that dispatches the callbacks does
    // not run until here.
    if (pw_thread_loop_start(m_loop) < 0) {
        m_errorString = QStringLiteral("pw_thread_loop_start failed");
        return false;
    }
    // The node id and the registry entry reach the loop thread through separate callbacks;
    // serial() turns non-zero once both are there.
    QDeadlineTimer deadline(20000);
    while (serial() == 0 && !deadline.hasExpired())
        QThread::msleep(10);
    if (serial() == 0) {
        m_errorString = QStringLiteral("The source's node did not appear");
        return false;
    }
    return true;
}

// Makes the node vanish while the connection and the registry listener live on, so the queries
// still work afterwards. The loop lock keeps callbacks out while the stream is destroyed and the
// pointer cleared. A second call does nothing.
void PipeWireVideoSource::removeNode()
{
    if (!m_stream)
        return;
    pw_thread_loop_lock(m_loop);
    pw_stream_destroy(m_stream);
    m_stream = nullptr;
    pw_thread_loop_unlock(m_loop);
}

// Looks up the stream's own node among the announced objects. Returns 0 while the stream has no
// valid id or the registry has not announced it yet; start() polls for that change.
quint64 PipeWireVideoSource::serial() const
{
    QMutexLocker locker(&m_mutex);
    const uint32_t id = m_nodeId.load();
    return id != 0 && id != SPA_ID_INVALID ? m_globals.value(id).serial : 0;
}

// This setter and the two below may be called while frames are being sent: fill() copies the three
// values under the same mutex, so a change shows from the next frame it draws.
void PipeWireVideoSource::setLayout(Layout layout)
{
    QMutexLocker locker(&m_mutex);
    m_layout = layout;
}

void PipeWireVideoSource::setCrop(const QRect &crop)
{
    QMutexLocker locker(&m_mutex);
    m_crop = crop;
}

void PipeWireVideoSource::setCursor(const QPoint &position)
{
    QMutexLocker locker(&m_mutex);
    m_cursor = position;
}

// Matches the node name or the media name, because clients may set only one of them usefully.
// Returns 0 when nothing matches; with several matches the first in the map's order wins.
uint32_t PipeWireVideoSource::nodeIdByName(const QString &nodeName) const
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_globals.cbegin(); it != m_globals.cend(); ++it) {
        if (it->type == QLatin1String(PW_TYPE_INTERFACE_Node)
            && (it->nodeName == nodeName || it->mediaName == nodeName))
            return it.key();
    }
    return 0;
}

// True only for a link the registry has announced from this source's node to the given one, so
// after linkTo() it may take a moment to become true.
bool PipeWireVideoSource::isLinkedTo(uint32_t inputNodeId) const
{
    QMutexLocker locker(&m_mutex);
    for (const Global &global : m_globals) {
        if (global.type == QLatin1String(PW_TYPE_INTERFACE_Link) && global.linkOutput == m_nodeId.load()
            && global.linkInput == inputNodeId)
            return true;
    }
    return false;
}

QList<uint32_t> PipeWireVideoSource::nodeIds() const
{
    QMutexLocker locker(&m_mutex);
    QList<uint32_t> ids;
    for (auto it = m_globals.cbegin(); it != m_globals.cend(); ++it) {
        if (it->type == QLatin1String(PW_TYPE_INTERFACE_Node))
            ids << it.key();
    }
    return ids;
}

QStringList PipeWireVideoSource::nodeNames() const
{
    QMutexLocker locker(&m_mutex);
    QStringList names;
    for (auto it = m_globals.cbegin(); it != m_globals.cend(); ++it) {
        if (it->type == QLatin1String(PW_TYPE_INTERFACE_Node))
            names << QStringLiteral("%1: %2 / %3").arg(it.key()).arg(it->nodeName, it->mediaName);
    }
    return names;
}

// Gives the input node of the first link found that leaves this source, or 0 without one.
uint32_t PipeWireVideoSource::linkedInputNode() const
{
    QMutexLocker locker(&m_mutex);
    for (const Global &global : m_globals) {
        if (global.type == QLatin1String(PW_TYPE_INTERFACE_Link) && global.linkOutput == m_nodeId.load())
            return global.linkInput;
    }
    return 0;
}

// Asks the daemon's link factory for a link between the two nodes. The lingering property lets the
// link outlive the proxy that requested it. A true result means only that the request was made;
// isLinkedTo() tells whether the link exists.
bool PipeWireVideoSource::linkTo(uint32_t inputNodeId)
{
    const QByteArray output = QByteArray::number(m_nodeId.load());
    const QByteArray input = QByteArray::number(inputNodeId);
    pw_thread_loop_lock(m_loop);
    pw_properties *props = pw_properties_new(PW_KEY_LINK_OUTPUT_NODE, output.constData(), PW_KEY_LINK_INPUT_NODE,
                                             input.constData(), PW_KEY_OBJECT_LINGER, "true", nullptr);
    void *proxy = pw_core_create_object(m_core, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK,
                                        &props->dict, 0);
    // Only the dictionary inside was passed on, so the properties still belong to this method.
    pw_properties_free(props);
    pw_thread_loop_unlock(m_loop);
    return proxy != nullptr;
}

// Answers an agreed format with the buffers and metadata the stream wants. Other parameters are
// ignored, as is a null one, which means the format was cleared.
void PipeWireVideoSource::onParamChanged(uint32_t id, const spa_pod *param)
{
    if (id != SPA_PARAM_Format || !param)
        return;
    // Sized for the widest layout: 320 pixels of four bytes give 1280 + 64 = 1344 bytes a row, and
    // 240 such rows 322560 bytes.
    const int stride = m_size.width() * m_bytesPerPixel + PaddingBytes;
    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    const spa_pod *params[3];
    // Asks for four buffers but accepts from two to eight, each with a single block of memory.
    params[0] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
        SPA_POD_Int(stride * m_size.height()), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(stride)));
    params[1] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_VideoCrop),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_region))));
    params[2] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size, SPA_POD_Int(CursorMetaSize)));
    pw_stream_update_params(m_stream, params, 3);
}

// Draws one frame and then describes it in the chunk and metadata. The pixels are written
// correctly in each layout; the faulty ones falsify only the description, to show how a reader
// copes with it.
void PipeWireVideoSource::fill(spa_buffer *buffer)
{
    Layout layout;
    QRect crop;
    QPoint cursor;
    {
        // Copied under the lock in a short block, so that setters do not wait while the pixels are
        // written.
        QMutexLocker locker(&m_mutex);
        layout = m_layout;
        crop = m_crop;
        cursor = m_cursor;
    }
    spa_data &data = buffer->datas[0];
    if (!data.data || !data.chunk)
        return;
    const int width = m_size.width();
    const int height = m_size.height();
    const int rowBytes = width * m_bytesPerPixel;
    const int stride = layout == Layout::Padded ? rowBytes + PaddingBytes : rowBytes;
    // Keeps the writes below inside the mapped memory. The product is taken in 64 bits so that a
    // large size cannot overflow before the comparison.
    if (qint64(stride) * height > qint64(data.maxsize))
        return;
    auto *bytes = static_cast<uint8_t *>(data.data);
    // Fills the whole buffer first, so row padding and unused space hold neither zeros nor an
    // older frame, and a reader that strays into them gets visibly wrong pixels.
    memset(bytes, 0x5a, data.maxsize);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            writePixel(bytes + qint64(y) * stride + x * m_bytesPerPixel, m_format, patternPixel(x, y));
    }
    data.chunk->offset = 0;
    data.chunk->size = uint32_t(stride * height);
    data.chunk->stride = stride;
    data.chunk->flags = SPA_CHUNK_FLAG_NONE;
    switch (layout) {
    case Layout::Packed:
    case Layout::Padded:
        break;
    case Layout::StrideZero:
        data.chunk->stride = 0;
        break;
    case Layout::StrideTooLong:
        // Claims rows twice as long as written: for 1280 bytes a row it says 2560, so the rows run
        // past the data half-way down.
        data.chunk->stride = stride * 2;
        break;
    case Layout::OffsetPastEnd:
        // With a maximum of 322560 bytes the offset is 161281; adding the 307200 bytes of a packed
        // 320 x 240 frame of four-byte pixels gives 468481, well past the end.
        data.chunk->offset = data.maxsize / 2 + 1;
        break;
    case Layout::Corrupted:
        data.chunk->flags = SPA_CHUNK_FLAG_CORRUPTED;
        break;
    }

    // The metadata is there only if it was negotiated, hence the check. A null crop is sent as an
    // all-zero region, which also overwrites what an earlier frame left in a reused buffer.
    if (auto *region = static_cast<spa_meta_region *>(
            spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)))) {
        region->region.position.x = crop.isNull() ? 0 : crop.x();
        region->region.position.y = crop.isNull() ? 0 : crop.y();
        region->region.size.width = crop.isNull() ? 0 : uint32_t(crop.width());
        region->region.size.height = crop.isNull() ? 0 : uint32_t(crop.height());
    }
    if (auto *meta = static_cast<spa_meta_cursor *>(
            spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
        // The position (-1, -1) stands for no cursor and is sent as id 0; any other position gets
        // id 1. A bitmap offset of 0 says that no cursor image comes with it.
        meta->id = cursor == QPoint(-1, -1) ? 0 : 1;
        meta->flags = 0;
        meta->position.x = cursor.x();
        meta->position.y = cursor.y();
        meta->hotspot.x = 0;
        meta->hotspot.y = 0;
        meta->bitmap_offset = 0;
    }
}

void PipeWireVideoSource::onProcess()
{
    pw_buffer *buffer = pw_stream_dequeue_buffer(m_stream);
    // Without a free buffer this tick is skipped and no frame is counted.
    if (!buffer)
        return;
    if (buffer->buffer->n_datas > 0)
        fill(buffer->buffer);
    // The buffer goes back even when fill() returned early; keeping it would leave the stream one
    // buffer short for good.
    pw_stream_queue_buffer(m_stream, buffer);
    ++m_framesSent;
}

// Collects the properties before taking the mutex, so queries are held up only for the insertion.
// Properties an object lacks keep the defaults of Global, as with link ends on a node.
void PipeWireVideoSource::onGlobal(uint32_t id, const char *type, const spa_dict *props)
{
    Global global;
    global.type = QString::fromUtf8(type);
    if (props) {
        if (const char *name = spa_dict_lookup(props, PW_KEY_NODE_NAME))
            global.nodeName = QString::fromUtf8(name);
        if (const char *name = spa_dict_lookup(props, PW_KEY_MEDIA_NAME))
            global.mediaName = QString::fromUtf8(name);
        if (const char *serial = spa_dict_lookup(props, PW_KEY_OBJECT_SERIAL))
            global.serial = QByteArray(serial).toULongLong();
        if (const char *output = spa_dict_lookup(props, PW_KEY_LINK_OUTPUT_NODE))
            global.linkOutput = QByteArray(output).toUInt();
        if (const char *input = spa_dict_lookup(props, PW_KEY_LINK_INPUT_NODE))
            global.linkInput = QByteArray(input).toUInt();
    }
    QMutexLocker locker(&m_mutex);
    m_globals.insert(id, global);
}

void PipeWireVideoSource::onGlobalRemove(uint32_t id)
{
    QMutexLocker locker(&m_mutex);
    m_globals.remove(id);
}

void PipeWireVideoSource::processCallback(void *data)
{
    static_cast<PipeWireVideoSource *>(data)->onProcess();
}

void PipeWireVideoSource::paramChangedCallback(void *data, uint32_t id, const spa_pod *param)
{
    static_cast<PipeWireVideoSource *>(data)->onParamChanged(id, param);
}

void PipeWireVideoSource::stateChangedCallback(void *data, pw_stream_state, pw_stream_state state, const char *)
{
    auto *self = static_cast<PipeWireVideoSource *>(data);
    // The node id is read once the stream has reached one of these states. Other states do not
    // clear it, so m_nodeId keeps its last value after removeNode().
    if (state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING) {
        if (self->m_stream)
            self->m_nodeId = pw_stream_get_node_id(self->m_stream);
    }
}

void PipeWireVideoSource::globalCallback(void *data, uint32_t id, uint32_t, const char *type, uint32_t,
                                         const spa_dict *props)
{
    static_cast<PipeWireVideoSource *>(data)->onGlobal(id, type, props);
}

void PipeWireVideoSource::globalRemoveCallback(void *data, uint32_t id)
{
    static_cast<PipeWireVideoSource *>(data)->onGlobalRemove(id);
}

void PipeWireVideoSource::timerCallback(void *data, uint64_t)
{
    auto *self = static_cast<PipeWireVideoSource *>(data);
    // The timer goes on ticking after removeNode(), so the stream may be gone. The loop thread
    // holds the loop lock while it dispatches, so the pointer cannot be cleared between the check
    // and the call.
    if (self->m_stream)
        pw_stream_trigger_process(self->m_stream);
}

} // namespace testkit
