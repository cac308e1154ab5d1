#pragma once

#include <QObject>

class AudioInput;
class ProfileUpdatedEvent;
class QFile;
class ViewContext;

namespace av_media_kit {
class AudioFrame;
}

namespace intercom_view_kit_impl {

// Records the system sound of the profile's output device into a headerless PCM file in
// the log folder, named by its UTC creation time; a new output device starts a new file.
class LoopbackAudioRecorder : public QObject
{
    Q_OBJECT

public:
    LoopbackAudioRecorder(ViewContext *viewContext, QObject *parent);
    ~LoopbackAudioRecorder() override;

    QString absolutePath() const;
    bool isCapturing() const { return m_audioInput != nullptr; }

signals:
    void absolutePathChanged();

private:
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void recreateResources();
    void onAudioFrameReady(const av_media_kit::AudioFrame &frame);
    void cleanup();

    ViewContext *m_viewContext;
    QFile *m_file = nullptr;
    AudioInput *m_audioInput = nullptr;
};

} // namespace intercom_view_kit_impl
