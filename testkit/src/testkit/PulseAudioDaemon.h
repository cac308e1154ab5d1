#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace testkit {

// A private PulseAudio daemon for one test, run as the current user with its HOME and
// XDG folders in a temporary folder and its native socket there (no fixed names outside
// it, so tests may run in parallel). From construction on, this process's client library
// talks only to that socket (PULSE_SERVER, and a client configuration without autospawn):
// before start() and after a kill the server is simply unreachable. The environment is
// restored on destruction, after the daemon has been stopped.
//
// start() loads one null sink (Speaker) and a virtual source fed by its monitor
// (Microphone), so that what is played into the speaker is heard by the microphone.
class PulseAudioDaemon
{
public:
    static constexpr const char *Speaker = "ombrix_speaker";
    static constexpr const char *SpeakerDescription = "Ombrix Speaker";
    static constexpr const char *Microphone = "ombrix_microphone";
    static constexpr const char *MicrophoneDescription = "Ombrix Microphone";

    PulseAudioDaemon();
    ~PulseAudioDaemon();
    PulseAudioDaemon(const PulseAudioDaemon &) = delete;
    PulseAudioDaemon &operator=(const PulseAudioDaemon &) = delete;

    // Starts the daemon (again, on the same socket, after stop() or kill()) and waits until
    // `pactl info` answers. False, with errorString(), when it does not come up in time.
    bool start();
    // SIGTERM by pid, SIGKILL when it does not end in time.
    void stop();
    // SIGKILL: the server vanishes as in a crash.
    void kill();
    // SIGSTOP and SIGCONT: a hung server that accepts connections and never answers.
    void suspend();
    void resume();
    bool isRunning() const;

    QString errorString() const { return m_errorString; }
    // What the daemon wrote to its log.
    QString log() const;
    QString folder() const { return m_dir.path(); }
    QString socketPath() const;
    // The value of PULSE_SERVER.
    QString serverAddress() const;

    // Runs `pactl` against the daemon; false (with its stderr in errorString()) when it fails.
    bool pactl(const QStringList &arguments, QByteArray *output = nullptr);
    // `pactl --format=json list <what>` ("sinks", "sources", "sink-inputs", "source-outputs",
    // "clients", "modules"); empty on failure.
    QJsonArray list(const QString &what);
    // A playback stream (sink input) or record stream (source output) as the server sees it.
    struct Stream
    {
        QString device; // the sink's or source's name
        bool corked;
        QString client; // the index of the client that made it
    };
    QList<Stream> playbackStreams();
    QList<Stream> recordStreams();
    // The clients connected under that application name.
    int clientCount(const QString &applicationName);

    // The index of the loaded module, or -1.
    int loadModule(const QString &name, const QString &arguments);
    bool unloadModule(int index);
    int addNullSink(const QString &name, const QString &description);
    int addVirtualSource(const QString &name, const QString &masterSource, const QString &description);
    bool setDefaultSink(const QString &name);
    bool setDefaultSource(const QString &name);

    // Plays a sine tone of `amplitude` (0 to 1) into `sink` for `durationMs` from a 48 kHz
    // mono file, in the background; false when the player did not start.
    bool playTone(const QString &sink, double frequencyHz, double amplitude, int durationMs);
    void stopTones();
    // Records `bytes` bytes of raw audio from `source` with parec, skipping `skipBytes`
    // first; empty when they do not come within `timeoutMs`. `format` is parec's sample
    // format ("s16le", "s32le", "float32le").
    QByteArray record(const QString &source, const QString &format, int rate, int channels, int bytes,
                      int skipBytes = 0, int timeoutMs = 20000);

private:
    QList<Stream> streams(bool playback);
    QStringList daemonArguments() const;
    bool waitUntilAnswering();
    void runProcess(QProcess &process, const QString &program, const QStringList &arguments) const;
    void setEnv(const char *name, const QByteArray &value);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_daemon;
    QList<QProcess *> m_tones;
    int m_toneCount = 0;
    QString m_errorString;
    QHash<QByteArray, QByteArray> m_savedEnv;
    QList<QByteArray> m_unsetEnv;
};

} // namespace testkit
