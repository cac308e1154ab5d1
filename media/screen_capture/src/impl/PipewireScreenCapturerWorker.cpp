/*
 * Receives a screen cast stream from PipeWire and emits its pictures and cursor positions as Qt
 * signals. init() builds the loop, the connection, an inactive stream and a registry listener,
 * then starts the loop's thread, on which the PipeWire callbacks run. Capturers switch the stream
 * on and off through their state changes. A negotiated format is stored in m_videoInfo, and each
 * later buffer is decoded with it, copied and emitted. The thread has to be stopped before
 * cleanup() frees the objects its callbacks use.
 */
#include "impl/PipewireScreenCapturerWorker.h"

#include "impl/Pipewire.h"

#include <QDebug>

#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <cstdlib>
#include <unistd.h>

namespace screen_capture_impl {

namespace {

// Registered at program start so that the shared pointer can be passed through queued connections
// and QVariant by type name.
const int s_workerMetaType = qRegisterMetaType<std::shared_ptr<PipewireScreenCapturerWorker>>();

constexpr int ParamBufferSize = 1024;
// Both the largest side offered during negotiation and the largest accepted in makeImage(). At 4
// bytes per pixel a row then has at most 65536 bytes.
constexpr uint32_t MaxVideoSide = 16384;
// The cursor record and a bitmap of up to 64 x 64 in 32 bits per pixel.
constexpr int CursorMetaSize = int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + 64 * 64 * 4);

// Pairs a PipeWire format with the Qt format of the same memory layout. SPA names list the bytes
// in memory order, while Format_RGB32 names a 32-bit value, so on a little-endian machine BGRx and
// RGB32 are the same bytes.
struct PixelFormat
{
    spa_video_format format;
    int bytesPerPixel;
    QImage::Format imageFormat;
};

// Formats whose padding byte is undefined map to Qt formats that ignore it, so that a
// zero padding byte never reads as a transparent pixel.
constexpr PixelFormat PixelFormats[] = {
    {SPA_VIDEO_FORMAT_RGBx, 4, QImage::Format_RGBX8888}, {SPA_VIDEO_FORMAT_RGBA, 4, QImage::Format_RGBA8888},
    {SPA_VIDEO_FORMAT_BGRx, 4, QImage::Format_RGB32},    {SPA_VIDEO_FORMAT_BGRA, 4, QImage::Format_ARGB32},
    {SPA_VIDEO_FORMAT_RGB, 3, QImage::Format_RGB888},    {SPA_VIDEO_FORMAT_BGR, 3, QImage::Format_BGR888},
};

// Returns null for a format outside the table, which makeImage() treats as an error. The formats
// offered in connectStream() have to stay within this table.
const PixelFormat *pixelFormatOf(uint32_t format)
{
    for (const PixelFormat &entry : PixelFormats) {
        if (entry.format == format)
            return &entry;
    }
    return nullptr;
}

const char *stateName(pw_stream_state state)
{
    const char *name = Pipewire::instance()->pw_stream_state_as_string
        ? Pipewire::instance()->pw_stream_state_as_string(state)
        : nullptr;
    return name ? name : "?";
}

} // namespace

// PipeWire keeps a pointer to this table instead of copying it, so it has to outlive every stream.
// Callbacks left null by the value initialization are not called.
const pw_stream_events PipewireScreenCapturerWorker::streamEvents = [] {
    pw_stream_events events{};
    events.version = 2;
    events.state_changed = &PipewireScreenCapturerWorker::stateChangedCallback;
    events.param_changed = &PipewireScreenCapturerWorker::paramChangedCallback;
    events.process = &PipewireScreenCapturerWorker::processCallback;
    return events;
}();

const pw_registry_events PipewireScreenCapturerWorker::registryEvents = [] {
    pw_registry_events events{};
    events.version = 0;
    events.global_remove = &PipewireScreenCapturerWorker::globalRegistryRemovedCallback;
    return events;
}();

PipewireScreenCapturerWorker::PipewireScreenCapturerWorker(QObject *parent)
    : QObject(parent)
{
}

// Stopping joins the loop's thread, so no callback can reach this object while cleanup() destroys
// what it works on. After a failed init() the loop is already null and cleanup() finds nothing
// left to free.
PipewireScreenCapturerWorker::~PipewireScreenCapturerWorker()
{
    if (m_threadLoop)
        stop();
    cleanup();
}

// Takes over the descriptor whatever the outcome: it is closed here when the library is missing,
// closed in createCoreObjects() when an early step fails, and otherwise handed to PipeWire.
bool PipewireScreenCapturerWorker::init(const ScreenCastStreamDescription &streamDesc, int fd)
{
    Pipewire *pw = Pipewire::instance();
    if (pw->isNull()) {
        qCritical() << "Pipewire library not loaded";
        if (fd >= 0)
            ::close(fd);
        m_errorOccurred = true;
        return false;
    }
    // The static initializer calls pw_init once per process, however many workers are created.
    static const bool pwInit = [pw] {
        pw->pw_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(pwInit);

    m_streamDescription = streamDesc;
    // Each step needs objects made by an earlier one, and the chain ends at the first failure. The
    // thread starts last, so no callback runs during the setup and these steps take no loop lock.
    if (createCoreObjects(fd) && createStream() && connectStream() && connectToRegistry()) {
        m_errorOccurred = false;
        start();
        return true;
    }
    cleanup();
    m_errorOccurred = true;
    return false;
}

bool PipewireScreenCapturerWorker::createCoreObjects(int fd)
{
    Pipewire *pw = Pipewire::instance();
    m_threadLoop = pw->pw_thread_loop_new("PipewireScreenCaptureFrameProducerWorker", nullptr);
    if (!m_threadLoop) {
        qCritical() << "pw_thread_loop_new failed";
        ::close(fd);
        return false;
    }
    m_context = pw->pw_context_new(pw->pw_thread_loop_get_loop(m_threadLoop), nullptr, 0);
    if (!m_context) {
        qCritical() << "pw_context_new failed";
        ::close(fd);
        return false;
    }
    // PipeWire owns the descriptor from this call on and closes it even when the connection fails,
    // so this error branch must not close it again.
    m_core = pw->pw_context_connect_fd(m_context, fd, nullptr, 0);
    if (!m_core) {
        qCritical() << "pw_context_connect_fd failed";
        return false;
    }
    // Zeroed memory stands for "no format yet" until onStreamParamChanged() fills it. It comes
    // from calloc and therefore goes back through free() in cleanup().
    m_videoInfo = static_cast<spa_video_info *>(calloc(1, sizeof(spa_video_info)));
    return true;
}

bool PipewireScreenCapturerWorker::createStream()
{
    Pipewire *pw = Pipewire::instance();
    // The argument list is variadic and ends at the null. The stream takes ownership of the
    // properties, so they are not freed here. With the don't-reconnect key, losing the source does
    // not move the stream to some other node.
    pw_properties *properties = pw->pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                      PW_KEY_MEDIA_ROLE, "Screen", PW_KEY_NODE_DONT_RECONNECT,
                                                      "true", nullptr);
    // A node id can be reused after its node is gone, a serial cannot, so the serial is preferred
    // when the description has one. connectStream() then passes PW_ID_ANY as the target; without a
    // serial, a node id of 57 is passed as 57.
    if (m_streamDescription.pipewireSerial) {
        pw->pw_properties_setf(properties, PW_KEY_TARGET_OBJECT, "%llu",
                               static_cast<unsigned long long>(*m_streamDescription.pipewireSerial));
    }
    const QByteArray name = "ScreenCastStream" + QByteArray::number(m_streamDescription.nodeId);
    m_stream = pw->pw_stream_new_simple(pw->pw_thread_loop_get_loop(m_threadLoop), name.constData(), properties,
                                        &streamEvents, this);
    if (!m_stream) {
        qCritical() << "pw_stream_new_simple failed";
        return false;
    }
    return true;
}

bool PipewireScreenCapturerWorker::connectStream()
{
    // The builder writes the parameters into this buffer and params[] points into it, so it must
    // live until pw_stream_connect() returns.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[ParamBufferSize]);
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.get(), ParamBufferSize);

    // The size is only a preference within the range below; qMax keeps a zero or negative side
    // from falling under the minimum of 1. Without a known size the preference is 1 x 1 and the
    // range leaves the real one to the producer.
    const spa_rectangle defaultSize = m_streamDescription.size
        ? SPA_RECTANGLE(uint32_t(qMax(1, m_streamDescription.size->width())),
                        uint32_t(qMax(1, m_streamDescription.size->height())))
        : SPA_RECTANGLE(1, 1);
    const spa_rectangle minSize = SPA_RECTANGLE(1, 1);
    const spa_rectangle maxSize = SPA_RECTANGLE(MaxVideoSide, MaxVideoSide);

    const spa_pod *params[3];
    // The first value of an enum choice is its default, which is why BGRx appears twice and the
    // count is 7 for six formats.
    params[0] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(7, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_BGR,
                               SPA_VIDEO_FORMAT_RGB),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize)));
    // Producers may send the cursor record alone or add a bitmap of up to 64 * 64 * 4 = 16384
    // bytes.
    params[1] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(CursorMetaSize, int(sizeof(spa_meta_cursor)), CursorMetaSize)));
    params[2] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_VideoCrop),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_region))));

    const uint32_t target = m_streamDescription.pipewireSerial ? PW_ID_ANY : m_streamDescription.nodeId;
    // The stream starts inactive and delivers nothing until a running capturer makes
    // setPaused(false) activate it. Mapped buffers let makeImage() read the pixels straight from
    // memory.
    const int result = Pipewire::instance()->pw_stream_connect(
        m_stream, PW_DIRECTION_INPUT, target,
        pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_INACTIVE | PW_STREAM_FLAG_MAP_BUFFERS), params,
        3);
    if (result < 0) {
        qCritical() << "pw_stream_connect failed:" << result;
        return false;
    }
    return true;
}

// Watches for the removal of the captured node. A missing registry costs only this detection, so
// the method warns and still returns true.
bool PipewireScreenCapturerWorker::connectToRegistry()
{
    m_registry = pw_core_get_registry(m_core, PW_VERSION_REGISTRY, 0);
    if (m_registry) {
        spa_zero(m_registryListener);
        pw_registry_add_listener(m_registry, &m_registryListener, &registryEvents, this);
    } else {
        qWarning() << "pw_core_get_registry failed";
    }
    return true;
}

void PipewireScreenCapturerWorker::start()
{
    if (m_errorOccurred) {
        qCritical() << "Cannot start worker in error state";
        return;
    }
    if (m_threadLoop) {
        qDebug() << "Starting pipewire loop";
        Pipewire::instance()->pw_thread_loop_start(m_threadLoop);
    }
}

void PipewireScreenCapturerWorker::stop()
{
    if (m_threadLoop) {
        Pipewire::instance()->pw_thread_loop_stop(m_threadLoop);
        qDebug() << "Pipewire loop stopped";
    }
}

// Requires a stopped loop. Objects go before those they depend on, with the loop last, and each
// pointer is nulled, so calling it again does nothing.
void PipewireScreenCapturerWorker::cleanup()
{
    Pipewire *pw = Pipewire::instance();
    if (m_registry) {
        // The hook is a member of this object linked into the proxy's listener list, so it is
        // unlinked while that list still exists.
        spa_hook_remove(&m_registryListener);
        // The core's disconnection leaves the registry's proxy allocated.
        pw->pw_proxy_destroy(reinterpret_cast<pw_proxy *>(m_registry));
        m_registry = nullptr;
    }
    if (m_stream) {
        pw->pw_stream_destroy(m_stream);
        m_stream = nullptr;
    }
    if (m_core) {
        pw->pw_core_disconnect(m_core);
        m_core = nullptr;
    }
    if (m_context) {
        pw->pw_context_destroy(m_context);
        m_context = nullptr;
    }
    if (m_threadLoop) {
        pw->pw_thread_loop_destroy(m_threadLoop);
        m_threadLoop = nullptr;
    }
    free(m_videoInfo);
    m_videoInfo = nullptr;
    m_streamDescription = ScreenCastStreamDescription();
}

// The flag is set before the signal, so slots already see the error state. The signal may come
// from the loop's thread or from a caller of setPaused(); only a successful init() clears the
// flag.
void PipewireScreenCapturerWorker::raiseError()
{
    m_errorOccurred = true;
    emit errorOccured();
}

bool PipewireScreenCapturerWorker::getVideoInfo(spa_video_info *info) const
{
    if (!m_threadLoop || !m_videoInfo || !info)
        return false;
    Pipewire *pw = Pipewire::instance();
    // The loop's thread holds this lock while it dispatches callbacks, so the copy cannot mix two
    // formats. Before negotiation the caller gets an all-zero structure and still true.
    pw->pw_thread_loop_lock(m_threadLoop);
    *info = *m_videoInfo;
    pw->pw_thread_loop_unlock(m_threadLoop);
    return true;
}

void PipewireScreenCapturerWorker::addCapturer(ScreenshotGeneratorBase *capturer)
{
    connect(capturer, &ScreenshotGeneratorBase::stateChanged, this,
            &PipewireScreenCapturerWorker::onCapturerStateChanged, Qt::UniqueConnection);
    // A capturer that is already running has emitted its change before the connection existed, so
    // it is counted here. The set keeps a second call from counting it twice.
    if (capturer->state() == ScreenshotGeneratorBase::Running && !m_runningCapturers.contains(capturer)) {
        m_runningCapturers.insert(capturer);
        ++m_runningCapturersCount;
        setPaused(false);
    }
}

void PipewireScreenCapturerWorker::removeCapturer(ScreenshotGeneratorBase *capturer)
{
    disconnect(capturer, &ScreenshotGeneratorBase::stateChanged, this,
               &PipewireScreenCapturerWorker::onCapturerStateChanged);
    // A capturer that leaves while running no longer keeps the stream active.
    if (m_runningCapturers.remove(capturer)) {
        --m_runningCapturersCount;
        setPaused(m_runningCapturersCount <= 0);
    }
}

// Must be reached through the signal, since sender() identifies the capturer. The set makes only
// real changes count: with A and B running the count is 2, A pausing gives 1, A then stopping
// leaves 1, and B stopping gives 0, which pauses the stream.
void PipewireScreenCapturerWorker::onCapturerStateChanged(ScreenshotGeneratorBase::State state)
{
    const QObject *capturer = sender();
    const bool wasRunning = m_runningCapturers.contains(capturer);
    const bool isRunning = state == ScreenshotGeneratorBase::Running;
    if (isRunning && !wasRunning) {
        m_runningCapturers.insert(capturer);
        ++m_runningCapturersCount;
    } else if (!isRunning && wasRunning) {
        m_runningCapturers.remove(capturer);
        --m_runningCapturersCount;
    }
    setPaused(m_runningCapturersCount <= 0);
}

void PipewireScreenCapturerWorker::setPaused(bool paused)
{
    if (!m_threadLoop || !m_stream) {
        raiseError();
        return;
    }
    Pipewire *pw = Pipewire::instance();
    // The stream belongs to the loop's thread, so calls from other threads need the loop's lock.
    pw->pw_thread_loop_lock(m_threadLoop);
    pw->pw_stream_set_active(m_stream, !paused);
    pw->pw_thread_loop_unlock(m_threadLoop);
    m_isStreamActive = !paused;
}

void PipewireScreenCapturerWorker::onStreamStateChanged(pw_stream_state oldState, pw_stream_state newState,
                                                        const char *errorText)
{
    qDebug().nospace() << "PipeWire stream state changed: " << stateName(oldState) << " -> " << stateName(newState);
    if (errorText || newState == PW_STREAM_STATE_ERROR) {
        qCritical() << "PipeWire stream error:" << (errorText ? errorText : "");
        raiseError();
    }
}

void PipewireScreenCapturerWorker::onStreamParamChanged(uint32_t id, const spa_pod *param)
{
    // A null parameter means that the format was cleared; the last one stays stored.
    if (id != SPA_PARAM_Format || !param)
        return;
    // Parsed into a local first, so a failed step leaves the stored format untouched.
    spa_video_info info{};
    if (spa_format_parse(param, &info.media_type, &info.media_subtype) < 0) {
        qCritical() << "Failed to parase media type and subtype from format param";
        raiseError();
        return;
    }
    if (info.media_type != SPA_MEDIA_TYPE_video) {
        qCritical() << "media_type not a SPA_MEDIA_TYPE_video:" << info.media_type;
        raiseError();
        return;
    }
    if (info.media_subtype != SPA_MEDIA_SUBTYPE_raw) {
        qCritical() << "Video stream selected wrong subtype:" << info.media_subtype;
        raiseError();
        return;
    }
    if (spa_format_video_raw_parse(param, &info.info.raw) < 0) {
        qCritical() << "Failed to parse raw video info param";
        raiseError();
        return;
    }
    // Needs no explicit lock: callbacks run with the loop's lock held. Without the real-time flag
    // on the stream, the process callback uses the same thread.
    if (m_videoInfo)
        *m_videoInfo = info;
    const spa_video_info_raw &raw = info.info.raw;
    qDebug().nospace() << "Negotiated new spa_video_info_raw: size=(" << raw.size.width << "x" << raw.size.height
                       << "), format=" << raw.format << ", frameRate=(" << raw.framerate.num << "/"
                       << raw.framerate.denom << "), maxFrameRate=(" << raw.max_framerate.num << "/"
                       << raw.max_framerate.denom << ")";
    emit videoInfoChanged();
}

void PipewireScreenCapturerWorker::onGlobalRegistryRemoved(uint32_t id)
{
    if (id == m_streamDescription.nodeId) {
        qWarning() << "Global registry removed";
        raiseError();
    }
}

void PipewireScreenCapturerWorker::onStreamProcess()
{
    Pipewire *pw = Pipewire::instance();
    // Drains all waiting buffers in order. Each dequeued buffer has to be queued again, on the
    // error path too, or the producer runs out of buffers.
    while (pw_buffer *buffer = pw->pw_stream_dequeue_buffer(m_stream)) {
        spa_buffer *spaBuffer = buffer->buffer;

        QRect crop;
        if (const auto *region = static_cast<const spa_meta_region *>(
                spa_buffer_find_meta_data(spaBuffer, SPA_META_VideoCrop, sizeof(spa_meta_region)))) {
            // A zero-sized region means no cropping and leaves crop invalid, which makeImage()
            // reads as the full frame.
            if (region->region.size.width != 0 && region->region.size.height != 0) {
                crop = QRect(region->region.position.x, region->region.position.y, int(region->region.size.width),
                             int(region->region.size.height));
            }
        }

        QPoint cursorPos(-1, -1);
        if (const spa_meta *meta = spa_buffer_find_meta(spaBuffer, SPA_META_Cursor)) {
            if (meta->data && meta->size >= sizeof(spa_meta_cursor)) {
                const auto *cursor = static_cast<const spa_meta_cursor *>(meta->data);
                // Id 0 marks a record without cursor data. A real position is moved into the
                // cropped picture: (500, 300) with a crop starting at (100, 50) becomes (400,
                // 250).
                if (cursor->id != 0) {
                    cursorPos = QPoint(cursor->position.x, cursor->position.y);
                    if (crop.isValid())
                        cursorPos -= crop.topLeft();
                }
            }
        }

        QImage image;
        if (spaBuffer->n_datas > 0 && spaBuffer->datas) {
            const spa_video_info info = m_videoInfo ? *m_videoInfo : spa_video_info{};
            if (!makeImage(info, spaBuffer->datas[0], crop, &image)) {
                raiseError();
                pw->pw_stream_queue_buffer(m_stream, buffer);
                break;
            }
        }
        // A null image with a position still goes out, so the cursor can move over an unchanged
        // picture. The image owns its pixels, so receivers may use it after the buffer is queued
        // again.
        if (!image.isNull() || cursorPos != QPoint(-1, -1))
            emit screenCaptured(image, cursorPos);
        pw->pw_stream_queue_buffer(m_stream, buffer);
    }
}

// False means that the stream cannot be decoded and ends in an error; true with a null image means
// that only this frame is skipped.
bool PipewireScreenCapturerWorker::makeImage(const spa_video_info &videoInfo, const spa_data &data,
                                             const QRect &crop, QImage *image)
{
    *image = QImage();
    if (!data.data) {
        qWarning() << "Video data is NULL";
        return true;
    }
    if (videoInfo.media_type != SPA_MEDIA_TYPE_video || videoInfo.media_subtype != SPA_MEDIA_SUBTYPE_raw) {
        qCritical() << "Wrong video format";
        return false;
    }
    const spa_video_info_raw &raw = videoInfo.info.raw;
    if (raw.size.width == 0 || raw.size.height == 0) {
        qWarning().nospace() << "Video size is invalid: " << raw.size.width << "x" << raw.size.height;
        return true;
    }
    const PixelFormat *pixelFormat = pixelFormatOf(raw.format);
    if (!pixelFormat) {
        qCritical() << "Usupported video pixel format:" << raw.format;
        return false;
    }
    if (data.chunk && (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED)) {
        qWarning() << "Skipping a corrupted video chunk";
        return true;
    }
    const qint64 width = raw.size.width;
    const qint64 height = raw.size.height;
    const qint64 rowBytes = width * pixelFormat->bytesPerPixel;
    // A stride of 0, or no chunk at all, is taken as rows without padding.
    const qint64 stride = data.chunk && data.chunk->stride != 0 ? qint64(data.chunk->stride) : rowBytes;
    const qint64 offset = data.chunk ? qint64(data.chunk->offset) : 0;
    // The last row needs only its pixels, not its padding: 1920 x 1080 in 4 bytes with a stride of
    // 8192 needs 8192 * 1079 + 7680 = 8846848 bytes from the offset. The 64-bit values keep this
    // sum from overflowing, and a negative stride fails the comparison with rowBytes.
    if (width > MaxVideoSide || height > MaxVideoSide || stride < rowBytes
        || offset + stride * (height - 1) + rowBytes > qint64(data.maxsize)) {
        qWarning().nospace() << "Skipping a video frame outside its buffer: " << width << "x" << height
                             << ", stride=" << stride << ", offset=" << offset << ", size=" << data.maxsize;
        return true;
    }
    QRect area(0, 0, int(width), int(height));
    if (crop.isValid()) {
        // A crop reaching past the frame is trimmed: one starting at x = 1800 and 400 wide leaves
        // 120 columns of a 1920 wide frame.
        area = area.intersected(crop);
        if (area.isEmpty()) {
            qWarning() << "Skipping a video frame whose crop lies outside it:" << crop;
            return true;
        }
    }
    // Wraps the mapped memory without copying; copy() then takes just the wanted area into memory
    // of its own, because PipeWire reuses the buffer afterwards. The conversion gives receivers
    // one opaque format whatever was negotiated.
    const QImage wrapped(static_cast<const uchar *>(data.data) + offset, int(width), int(height), int(stride),
                         pixelFormat->imageFormat);
    QImage copy = wrapped.copy(area);
    copy.convertTo(QImage::Format_RGB32);
    *image = std::move(copy);
    return true;
}

// PipeWire calls plain functions, so the static callbacks turn the data pointer, given as this
// when the listeners were registered, back into the worker.
void PipewireScreenCapturerWorker::stateChangedCallback(void *data, pw_stream_state oldState,
                                                        pw_stream_state newState, const char *errorText)
{
    static_cast<PipewireScreenCapturerWorker *>(data)->onStreamStateChanged(oldState, newState, errorText);
}

void PipewireScreenCapturerWorker::paramChangedCallback(void *data, uint32_t id, const spa_pod *param)
{
    static_cast<PipewireScreenCapturerWorker *>(data)->onStreamParamChanged(id, param);
}

void PipewireScreenCapturerWorker::processCallback(void *data)
{
    static_cast<PipewireScreenCapturerWorker *>(data)->onStreamProcess();
}

void PipewireScreenCapturerWorker::globalRegistryRemovedCallback(void *data, uint32_t id)
{
    static_cast<PipewireScreenCapturerWorker *>(data)->onGlobalRegistryRemoved(id);
}

} // namespace screen_capture_impl
