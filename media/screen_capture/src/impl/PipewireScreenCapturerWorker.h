#pragma once

#include "impl/ScreenCastStreamDescription.h"
#include "impl/ScreenshotGeneratorBase.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>

#include <atomic>
#include <memory>

#include <pipewire/pipewire.h>
#include <spa/param/video/format.h>

namespace screen_capture_impl {

// Reads one PipeWire video node on a thread loop of its own: a core on the socket the
// portal handed out and one input stream to the node. Each buffer becomes a deep copy in
// 32-bit RGB, emitted with the cursor position from the PipeWire thread. The stream is
// active only while a registered capturer runs. Any failure sets the error flag for good
// and emits errorOccured().
class PipewireScreenCapturerWorker : public QObject
{
    Q_OBJECT
public:
    explicit PipewireScreenCapturerWorker(QObject *parent = nullptr);
    ~PipewireScreenCapturerWorker() override;

    // Takes ownership of fd. False (and in error) when anything could not be set up.
    bool init(const ScreenCastStreamDescription &streamDesc, int fd);
    void start();
    void stop();
    void setPaused(bool paused);

    void addCapturer(ScreenshotGeneratorBase *capturer);
    void removeCapturer(ScreenshotGeneratorBase *capturer);

    bool isErrorOccuerd() const { return m_errorOccurred.load(); }
    void raiseError();
    bool getVideoInfo(spa_video_info *info) const;

    // How many registered capturers run, and whether the stream was last set active.
    int runningCapturersCount() const { return m_runningCapturersCount; }
    bool isStreamActive() const { return m_isStreamActive; }
    // The node the stream reads, as the worker names it in its stream's name.
    quint32 nodeId() const { return m_streamDescription.nodeId; }

    // Converts one mapped data block as the worker does (PipeWire thread); false when the
    // format cannot be converted. An empty image with true means "skip this frame".
    static bool makeImage(const spa_video_info &videoInfo, const spa_data &data, const QRect &crop, QImage *image);

signals:
    void screenCaptured(const QImage &frame, const QPoint &cursorPos);
    void videoInfoChanged();
    void errorOccured();

public slots:
    void onCapturerStateChanged(screen_capture_impl::ScreenshotGeneratorBase::State state);

private:
    bool createCoreObjects(int fd);
    bool createStream();
    bool connectStream();
    bool connectToRegistry();
    void cleanup();

    void onStreamStateChanged(pw_stream_state oldState, pw_stream_state newState, const char *errorText);
    void onStreamParamChanged(uint32_t id, const spa_pod *param);
    void onStreamProcess();
    void onGlobalRegistryRemoved(uint32_t id);

    static void stateChangedCallback(void *data, pw_stream_state oldState, pw_stream_state newState,
                                     const char *errorText);
    static void paramChangedCallback(void *data, uint32_t id, const spa_pod *param);
    static void processCallback(void *data);
    static void globalRegistryRemovedCallback(void *data, uint32_t id);
    static const pw_stream_events streamEvents;
    static const pw_registry_events registryEvents;

    ScreenCastStreamDescription m_streamDescription;
    pw_thread_loop *m_threadLoop = nullptr;
    pw_context *m_context = nullptr;
    pw_core *m_core = nullptr;
    pw_stream *m_stream = nullptr;
    pw_registry *m_registry = nullptr;
    spa_hook m_registryListener{};
    spa_video_info *m_videoInfo = nullptr;
    std::atomic<bool> m_errorOccurred{false};
    int m_runningCapturersCount = 0;
    QSet<const QObject *> m_runningCapturers;
    bool m_isStreamActive = false;
};

} // namespace screen_capture_impl

Q_DECLARE_METATYPE(std::shared_ptr<screen_capture_impl::PipewireScreenCapturerWorker>)
