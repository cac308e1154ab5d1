/*
 * Records microphone sound into a temporary Opus file. start() opens the file, sets up the
 * recorder and then the audio input; from there each captured frame is cut into blocks, processed,
 * handed to the recorder and counted for the duration. stop() keeps the file and reports its path,
 * while ending in any other way lets the temporary file remove itself. cleanup() takes everything
 * down and returns the counters to their starting values.
 */
#include "impl/voice_message_recorder/VoiceMessageRecorderWorker.h"

#include "AudioFrame.h"
#include "AudioProcessingModule.h"
#include "AudioProcessingOptions.h"
#include "MediaRecorder.h"
#include "MuxerInfo.h"
#include "RecorderProgressInfo.h"
#include "AudioStreamConfig.h"
#include "audio_devices/AudioInput.h"
#include "impl/PrivateFolder.h"
#include "media_frame/AudioFrame.h"
#include "misc/MediaDeviceInfoList.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QTemporaryFile>
#include <QUuid>

namespace text_message_editor_view_impl {

namespace {

constexpr int bitrateKbps = 96;
// At 48000 samples a second this makes blocks of 480 samples.
constexpr int blocksPerSecond = 100;
// Durations are told at least this far apart, and at the end.
constexpr qint64 durationStepMillis = 100;

AudioProcessingOptions voiceProcessingOptions()
{
    AudioProcessingOptions options;
    // The worker passes only captured sound to the module and has no playback signal to give an
    // echo canceller.
    options.m_isEchoCancellerEnabled = false;
    options.m_isGainControllerEnabled = true;
    options.m_maxGainDb = 35;
    options.m_maxGainDbPerSecond = 6;
    options.m_isHighPassFilterEnabled = true;
    options.m_isNoiseSuppressionEnabled = true;
    options.m_noiseSuppressionLevel = 1;
    options.m_isRnNoiseProcessorEnabled = false;
    return options;
}

} // namespace

const av_media_kit::AudioFrameFormat &VoiceMessageRecorderWorker::captureFormat()
{
    // The input, the recorder's stream and the frame check share this one format, so they cannot
    // drift apart. A mono Int16 sample takes 2 bytes, which makes a 10 ms block 960 bytes.
    static const av_media_kit::AudioFrameFormat format(av_media_kit::AudioFrameFormat::Int16, 48000, 1);
    return format;
}

const QString &VoiceMessageRecorderWorker::fileExtension()
{
    static const QString extension = QStringLiteral("ogg");
    return extension;
}

QString VoiceMessageRecorderWorker::folderPath()
{
    return PrivateFolder::obtain(QDir::tempPath() + QStringLiteral("/ombrix"));
}

QString VoiceMessageRecorderWorker::fileTemplate(const QString &folder)
{
    // QTemporaryFile replaces the six X with characters that make the name unique and keeps the
    // extension after them. The time is written with dashes because a colon is not allowed in
    // Windows file names.
    const QString name = QStringLiteral("voice_message_%1_%2_XXXXXX.%3")
                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                  QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
                                  fileExtension());
    return QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name));
}

VoiceMessageRecorderWorker::VoiceMessageRecorderWorker(const MediaDeviceInfo &inputDevice, double inputVolume)
    : m_inputDevice(inputDevice), m_inputVolume(inputVolume)
{
}

VoiceMessageRecorderWorker::~VoiceMessageRecorderWorker()
{
    cleanup();
}

// Logs and signals but frees nothing: what start() has built so far stays until the next
// cleanup(). The caller still has to return by itself.
bool VoiceMessageRecorderWorker::fail(const QString &message)
{
    qCritical().noquote() << message;
    emit errorOccured();
    return false;
}

void VoiceMessageRecorderWorker::start()
{
    using namespace media_recorder;
    // Clears what an earlier run or a failed start left behind.
    cleanup();

    const QString folder = folderPath();
    if (folder.isEmpty()) {
        fail(QStringLiteral("Failed to create voice messages temporary directory: ")
             + QDir(QDir::tempPath() + QStringLiteral("/ombrix")).absolutePath());
        return;
    }
    const QString fileNameTemplate = fileTemplate(folder);
    // The file removes itself with this object unless stop() turns that off, so failed and
    // abandoned runs leave no recording.
    m_file = new QTemporaryFile(fileNameTemplate, this);
    if (!m_file->open()) {
        fail(QStringLiteral("Failed to open voice message temporary file: ") + fileNameTemplate + QStringLiteral(" - ")
             + m_file->errorString());
        return;
    }

    const MuxerInfo muxerInfo(MuxerId::OPUS);
    if (muxerInfo.isNull() || !muxerInfo.hasAudioCodecs()) {
        fail(QStringLiteral("Failed to get MuxerInfo::OPUS"));
        return;
    }
    m_recorder = MediaRecorder::createImpl(muxerInfo, this);
    if (!m_recorder || !m_recorder->isValid()) {
        fail(QStringLiteral("Failed to create MediaRecorder"));
        return;
    }
    // The recorder writes into m_file, which therefore has to stay open until the recorder has
    // stopped.
    m_recorder->setOutputDevice(m_file);
    connect(m_recorder, &MediaRecorder::recorderProgressUpdated, this,
            &VoiceMessageRecorderWorker::onRecorderProgressUpdated);

    const AudioCodecInfo codec = muxerInfo.defaultAudioCodec();
    if (codec.isNull()) {
        fail(QStringLiteral("Failed to get default AudioCodecInfo"));
        return;
    }
    // The codec may not take the capture format as it is, so the stream is told both: what comes
    // in and the nearest format the codec supports.
    const av_media_kit::AudioFrameFormat outputFormat = codec.closestSupportedFormat(captureFormat());
    if (!outputFormat.isValid()) {
        fail(QStringLiteral("Failed to negotiate audio frame formats"));
        return;
    }
    m_streamIndex = m_recorder->addStream(AudioStreamConfig(codec.id(), captureFormat(), outputFormat, bitrateKbps));
    if (m_streamIndex < 0) {
        fail(QStringLiteral("Failed to add audio stream to MediaRecorder"));
        return;
    }
    // The recorder runs before the audio input is created, so the first captured frame already
    // finds a recorder and a stream index.
    if (!m_recorder->start()) {
        fail(QStringLiteral("Failed to start MediaRecorder"));
        return;
    }

    m_audioProcessing = std::make_unique<AudioProcessingModule>(voiceProcessingOptions());

    // The list starts with the system's default; without a capture device behind it (no
    // sound server, no microphone) nothing would ever be recorded.
    const MediaDeviceInfoList devices = AudioInput::availableAudioDevices();
    if (devices.size() < 2) {
        fail(QStringLiteral("Failed to create AudioInput: no capture device"));
        return;
    }
    // Takes the closest match, so a configured microphone that is no longer there does not by
    // itself end the recording.
    m_audioInput = AudioInput::createFrom(devices.findNearestMediaDeviceInfoTo(m_inputDevice), this);
    if (!m_audioInput) {
        fail(QStringLiteral("Failed to create AudioInput"));
        return;
    }
    m_audioInput->setAudioFrameFormat(captureFormat());
    m_audioInput->setVolume(m_inputVolume);
    connect(m_audioInput, &AudioInput::audioFrameReady, this, &VoiceMessageRecorderWorker::onAudioFrameReady);
    // Last step of the setup: frames may arrive from here on.
    m_audioInput->start();
}

void VoiceMessageRecorderWorker::onAudioFrameReady(const av_media_kit::AudioFrame &audioFrame)
{
    if (!m_recorder) {
        fail(QStringLiteral("Can't operate without MediaRecorder"));
        return;
    }
    const av_media_kit::AudioFrameFormat &format = captureFormat();
    // The block size and the sample count below are worked out from the capture format, so a frame
    // in another format would be cut and timed wrongly.
    if (audioFrame.m_audioFrameFormat != format) {
        qWarning() << "Unexpected captured audio format, frame dropped";
        return;
    }
    // The processing module takes blocks of 10 ms: whole blocks go on, the rest waits.
    const qsizetype blockBytes = qsizetype(format.m_sampleRate / blocksPerSecond) * format.bytesPerFrame();
    // With 960-byte blocks and nothing waiting, 2500 bytes give 1920 and leave 580. The next 2500
    // make 3080, of which 2880 go on and 200 wait.
    QByteArray samples = takeWholeBlocks(audioFrame.m_data, blockBytes, &m_remainder);
    const qsizetype usable = samples.size();
    // Less than one block so far; the bytes are kept in m_remainder.
    if (usable == 0)
        return;
    for (qsizetype offset = 0; offset < samples.size(); offset += blockBytes) {
        QByteArray block = samples.mid(offset, blockBytes);
        const int result = m_audioProcessing ? m_audioProcessing->processStream(&block, format) : 0;
        // A block that fails to process stays in as captured, so the recording has no gap and its
        // timing holds. A processed block has to keep its length, or the offsets of the later ones
        // would shift.
        if (result != 0)
            qWarning().noquote() << "Failure in ProcessStream, error: " + QString::number(result);
        else
            samples.replace(offset, blockBytes, block);
    }
    media_recorder::MediaFramePtr frame(media_recorder::AudioFrame::create(format, {samples}));
    if (!frame) {
        fail(QStringLiteral("Failed to create MediaFramePtr"));
        return;
    }
    m_recorder->addNextFrame(m_streamIndex, std::move(frame));
    // Counts what was handed over, not the bytes still waiting: 1920 bytes are 960 samples, which
    // is 20 ms at 48000 a second.
    m_samplesEncoded += usable / format.bytesPerFrame();
    reportDuration(m_samplesEncoded * 1000 / format.m_sampleRate);
}

QByteArray VoiceMessageRecorderWorker::takeWholeBlocks(const QByteArray &captured, qsizetype blockBytes,
                                                       QByteArray *remainder)
{
    remainder->append(captured);
    // Integer division rounds down to whole blocks. A block size of zero or less yields nothing
    // and leaves all bytes in the remainder.
    const qsizetype usable = blockBytes > 0 ? (remainder->size() / blockBytes) * blockBytes : 0;
    QByteArray blocks = remainder->left(usable);
    remainder->remove(0, usable);
    return blocks;
}

void VoiceMessageRecorderWorker::onRecorderProgressUpdated(const media_recorder::RecorderProgressInfo &progressInfo)
{
    // The recorder's own progress goes through the same filter as the sample count, so two sources
    // do not double the signals.
    reportDuration(progressInfo.durationMillis());
}

void VoiceMessageRecorderWorker::reportDuration(qint64 durationMillis)
{
    // Also drops values that go backwards. The last report starts at -1, so with steps of 20 ms
    // the first one out is 100 and the next is 200.
    if (durationMillis < m_reportedDurationMillis + durationStepMillis)
        return;
    m_reportedDurationMillis = durationMillis;
    emit voiceMessageRecordingDurationUpdated(durationMillis);
}

void VoiceMessageRecorderWorker::stop()
{
    QString fileName;
    if (m_file && m_file->isOpen()) {
        // The name is read before cleanup() deletes the file object. Without an open file it stays
        // empty, and the receiver gets an empty path.
        fileName = m_file->fileName();
        // Keeps the file on disk once the object is gone; from here on the receiver of the path
        // has to remove it.
        m_file->setAutoRemove(false);
    }
    // Runs before the signal, so the recorder has stopped and the file is flushed and closed when
    // the receiver opens it.
    cleanup();
    emit voiceMessageRecordingFinished(fileName);
}

void VoiceMessageRecorderWorker::cleanup()
{
    // The input goes first, so no new frame arrives while the rest is taken down.
    delete m_audioInput;
    m_audioInput = nullptr;
    m_audioProcessing.reset();
    if (m_recorder) {
        // Stopped while m_file is still open, since that is where its output goes.
        m_recorder->stop();
        delete m_recorder;
        m_recorder = nullptr;
    }
    m_streamIndex = -1;
    // Bytes short of a full block are dropped here, which loses less than 10 ms at the end of a
    // recording.
    m_remainder.clear();
    m_samplesEncoded = 0;
    m_reportedDurationMillis = -1;
    if (m_file) {
        if (m_file->isOpen())
            m_file->flush();
        m_file->close();
        // Removes the file from disk as well, unless stop() has turned automatic removal off.
        delete m_file;
        m_file = nullptr;
    }
}

} // namespace text_message_editor_view_impl
