/*
 * Runs a pulseaudio process inside a temporary folder and drives it through the tools pactl,
 * paplay and parec, started as child processes. The constructor points this process's environment
 * at a socket in that folder, and the tools copy that environment, so they reach this daemon.
 * start() launches it and polls until it answers; queries and module changes then go through
 * pactl(), whose JSON or plain text is parsed here. Failed commands leave their reason in one
 * shared error string. The waits block the calling thread and need no event loop.
 */
#include "testkit/PulseAudioDaemon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <cmath>

#include <signal.h>

namespace testkit {

namespace {

// Bounds of failures, not of speed: a loaded machine may be slow to start a daemon.
constexpr int StartTimeoutMs = 60000;
constexpr int CommandTimeoutMs = 30000;
constexpr int StopTimeoutMs = 15000;

constexpr int ToneSampleRate = 48000;

// Builds a complete WAV file in memory from 16-bit mono samples. An empty list gives a header with
// a data length of 0.
QByteArray monoWave16(const QList<qint16> &samples)
{
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QByteArray wave;
    // WAV numbers are little-endian whatever the machine, so both helpers convert before they copy
    // the bytes.
    auto put32 = [&wave](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        wave.append(reinterpret_cast<const char *>(&le), 4);
    };
    auto put16 = [&wave](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        wave.append(reinterpret_cast<const char *>(&le), 2);
    };
    wave.append("RIFF");
    // The RIFF length counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the
    // data chunk's header, then the samples. One second is 48000 samples, so 96000 data bytes, a
    // length here of 96036 and a file of 96044 bytes.
    put32(36 + dataBytes);
    wave.append("WAVEfmt ");
    // The fmt chunk has 16 bytes: PCM, one channel, the sample rate, 96000 bytes per second, 2
    // bytes per frame and 16 bits per sample. The order is fixed by the format.
    put32(16);
    put16(1);
    put16(1);
    put32(ToneSampleRate);
    put32(ToneSampleRate * 2);
    put16(2);
    put16(16);
    wave.append("data");
    put32(dataBytes);
    for (qint16 s : samples)
        put16(quint16(s));
    return wave;
}

} // namespace

PulseAudioDaemon::PulseAudioDaemon()
    // The daemon's module arguments split at blanks, so the folder name has none, whatever
    // the application is called.
    : m_dir(QDir::tempPath() + QStringLiteral("/ombrix-pulse-XXXXXX"))
{
    QDir root(m_dir.path());
    for (const char *sub : {"home", "runtime", "config"})
        root.mkpath(QString::fromLatin1(sub));
    // The XDG rules want the runtime folder open to its owner only.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile clientConfig(root.filePath(QStringLiteral("client.conf")));
    // Without this the client library could start a daemon of its own whenever the socket does not
    // answer, and a test of an unreachable server would find one.
    if (clientConfig.open(QIODevice::WriteOnly))
        clientConfig.write("autospawn = no\n");
    setEnv("PULSE_SERVER", serverAddress().toLocal8Bit());
    setEnv("PULSE_CLIENTCONFIG", clientConfig.fileName().toLocal8Bit());
}

PulseAudioDaemon::~PulseAudioDaemon()
{
    // The players go first, while their server still exists. The folder is a member, so it is
    // removed only after this body, when the daemon no longer uses it.
    stopTones();
    stop();
    for (auto it = m_savedEnv.cbegin(); it != m_savedEnv.cend(); ++it)
        qputenv(it.key().constData(), it.value());
    for (const QByteArray &name : std::as_const(m_unsetEnv))
        qunsetenv(name.constData());
}

// Keeps what the destructor needs to undo the change: the old value, or just the name when the
// variable was not set. A variable that was set but empty is thus restored as empty, not removed.
// Call it once per variable, since a second call would record our own value as the old one.
void PulseAudioDaemon::setEnv(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsSet(name))
        m_savedEnv.insert(name, qgetenv(name));
    else
        m_unsetEnv.append(name);
    qputenv(name, value);
}

QString PulseAudioDaemon::socketPath() const
{
    return m_dir.filePath(QStringLiteral("native"));
}

QString PulseAudioDaemon::serverAddress() const
{
    return QStringLiteral("unix:") + socketPath();
}

// Holds the output of all runs since construction, as the file is opened for appending; a null
// string when there is no file yet.
QString PulseAudioDaemon::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("daemon.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// With -n the default start-up script is skipped, so the daemon loads just the three modules named
// here. Their order matters: the virtual source takes the null sink's monitor as its master, so
// the sink has to exist first.
QStringList PulseAudioDaemon::daemonArguments() const
{
    // Staying in the foreground keeps the daemon our direct child, so the process id and the waits
    // for its end refer to it. An idle time of -1 stops it from leaving when no client is
    // connected. Anonymous access spares clients the cookie, which they would look for under a
    // different HOME.
    return {
        QStringLiteral("-n"),
        QStringLiteral("--daemonize=no"),
        QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--use-pid-file=no"),
        QStringLiteral("--disable-shm=yes"),
        QStringLiteral("--realtime=no"),
        QStringLiteral("--high-priority=no"),
        QStringLiteral("--log-target=stderr"),
        QStringLiteral("-L"),
        QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socketPath()),
        QStringLiteral("-L"),
        QStringLiteral("module-null-sink sink_name=%1 sink_properties=\"device.description='%2'\"")
            .arg(QLatin1String(Speaker), QLatin1String(SpeakerDescription)),
        QStringLiteral("-L"),
        QStringLiteral("module-virtual-source source_name=%1 master=%2.monitor "
                       "source_properties=\"device.description='%3'\"")
            .arg(QLatin1String(Microphone), QLatin1String(Speaker), QLatin1String(MicrophoneDescription)),
    };
}

bool PulseAudioDaemon::start()
{
    if (isRunning())
        return true;
    m_errorString.clear();
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProgram(QStringLiteral("pulseaudio"));
    m_daemon->setArguments(daemonArguments());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // Nothing shared with other daemons of the machine.
    for (const char *name : {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY",
                             "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    m_daemon->setProcessEnvironment(environment);
    m_daemon->setWorkingDirectory(m_dir.path());
    // Both streams append to one file, so neither overwrites the other and a restart keeps the log
    // of the run before.
    m_daemon->setStandardOutputFile(m_dir.filePath(QStringLiteral("daemon.log")), QIODevice::Append);
    m_daemon->setStandardErrorFile(m_dir.filePath(QStringLiteral("daemon.log")), QIODevice::Append);
    m_daemon->start();
    // This only tells that the program was launched. The socket comes up later, which is why
    // waitUntilAnswering() follows.
    if (!m_daemon->waitForStarted(StartTimeoutMs)) {
        m_errorString = QStringLiteral("pulseaudio did not start: ") + m_daemon->errorString();
        m_daemon.reset();
        return false;
    }
    return waitUntilAnswering();
}

bool PulseAudioDaemon::waitUntilAnswering()
{
    QDeadlineTimer deadline(StartTimeoutMs);
    // The deadline is checked between tries only. One try may itself wait CommandTimeoutMs for
    // pactl to start and again for it to finish.
    while (!deadline.hasExpired()) {
        if (!isRunning()) {
            m_errorString = QStringLiteral("pulseaudio ended at start-up:\n") + log();
            return false;
        }
        if (pactl({QStringLiteral("info")}))
            return true;
        // A refused connection makes pactl return quickly, so without a pause this would launch
        // processes in a tight loop.
        QThread::msleep(50);
    }
    // Replaces the message the last failed pactl left with the daemon's own log.
    m_errorString = QStringLiteral("pulseaudio did not answer in time:\n") + log();
    return false;
}

void PulseAudioDaemon::stop()
{
    if (!m_daemon)
        return;
    if (isRunning()) {
        // A process halted by SIGSTOP does not act on SIGTERM until it is continued, so a
        // suspended daemon would use up the whole wait and then be killed.
        resume();
        m_daemon->terminate();
        if (!m_daemon->waitForFinished(StopTimeoutMs)) {
            m_daemon->kill();
            m_daemon->waitForFinished(StopTimeoutMs);
        }
    }
    m_daemon.reset();
}

void PulseAudioDaemon::kill()
{
    if (!m_daemon)
        return;
    if (isRunning()) {
        // No resume() is needed here, as SIGKILL also ends a stopped process.
        m_daemon->kill();
        m_daemon->waitForFinished(StopTimeoutMs);
    }
    m_daemon.reset();
}

// The signal is sent with ::kill because plain kill would name the member function. The process
// still counts as running while it is stopped.
void PulseAudioDaemon::suspend()
{
    if (isRunning())
        ::kill(pid_t(m_daemon->processId()), SIGSTOP);
}

void PulseAudioDaemon::resume()
{
    if (isRunning())
        ::kill(pid_t(m_daemon->processId()), SIGCONT);
}

// A daemon that is still starting counts as running. The pointer is null before start() and after
// stop() or kill().
bool PulseAudioDaemon::isRunning() const
{
    return m_daemon && m_daemon->state() != QProcess::NotRunning;
}

// Reads the environment at each call, so the child gets PULSE_SERVER and PULSE_CLIENTCONFIG as the
// constructor set them.
void PulseAudioDaemon::runProcess(QProcess &process, const QString &program, const QStringList &arguments) const
{
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start(program, arguments);
}

// On success m_errorString keeps whatever it held, so read it only after a false. The output is
// filled even when pactl exits with an error, but left untouched when it does not finish.
bool PulseAudioDaemon::pactl(const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    runProcess(process, QStringLiteral("pactl"), arguments);
    const bool finished = process.waitForStarted(CommandTimeoutMs) && process.waitForFinished(CommandTimeoutMs);
    if (!finished) {
        // With a suspended server pactl hangs until the time-out; it is ended here before the
        // local QProcess is destroyed.
        process.kill();
        process.waitForFinished(StopTimeoutMs);
        m_errorString = QStringLiteral("pactl ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": no answer");
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_errorString = QStringLiteral("pactl ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

// A failed command, unreadable JSON and a list without entries all give an empty array.
QJsonArray PulseAudioDaemon::list(const QString &what)
{
    QByteArray output;
    if (!pactl({QStringLiteral("--format=json"), QStringLiteral("list"), what}, &output))
        return {};
    return QJsonDocument::fromJson(output).array();
}

QList<PulseAudioDaemon::Stream> PulseAudioDaemon::playbackStreams()
{
    return streams(true);
}

QList<PulseAudioDaemon::Stream> PulseAudioDaemon::recordStreams()
{
    return streams(false);
}

// Streams name their device by index only, so the device list is fetched first and each index is
// looked up in it. A stream on sink 0 gets the name of the entry whose index is 0. The two lists
// come from separate commands: a device that appears in between is not found and leaves the name
// empty.
QList<PulseAudioDaemon::Stream> PulseAudioDaemon::streams(bool playback)
{
    const QJsonArray devices = list(playback ? QStringLiteral("sinks") : QStringLiteral("sources"));
    auto nameOf = [&devices](int index) {
        for (const QJsonValue &device : devices) {
            if (device.toObject().value(QStringLiteral("index")).toInt() == index)
                return device.toObject().value(QStringLiteral("name")).toString();
        }
        return QString();
    };
    QList<Stream> result;
    for (const QJsonValue &value : list(playback ? QStringLiteral("sink-inputs") : QStringLiteral("source-outputs"))) {
        const QJsonObject stream = value.toObject();
        result.append({nameOf(stream.value(playback ? QStringLiteral("sink") : QStringLiteral("source")).toInt()),
                       stream.value(QStringLiteral("corked")).toBool(), stream.value(QStringLiteral("client")).toString()});
    }
    return result;
}

// The name must match exactly, case included. A failed query counts as 0.
int PulseAudioDaemon::clientCount(const QString &applicationName)
{
    int count = 0;
    for (const QJsonValue &client : list(QStringLiteral("clients"))) {
        const QJsonObject properties = client.toObject().value(QStringLiteral("properties")).toObject();
        if (properties.value(QStringLiteral("application.name")).toString() == applicationName)
            ++count;
    }
    return count;
}

int PulseAudioDaemon::loadModule(const QString &name, const QString &arguments)
{
    QByteArray output;
    if (!pactl({QStringLiteral("load-module"), name, arguments}, &output))
        return -1;
    bool ok = false;
    // pactl prints the new module's index and a line end: "24\n" becomes 24, and text that is no
    // number gives -1. Compare the result with -1, since 0 passes as an index.
    const int index = output.trimmed().toInt(&ok);
    return ok ? index : -1;
}

bool PulseAudioDaemon::unloadModule(int index)
{
    return pactl({QStringLiteral("unload-module"), QString::number(index)});
}

// The double quotes hold the property list together and the single quotes the description, so a
// description may contain blanks but no quotes. The name stands unquoted and must have no blanks.
// The sink also brings a source called name.monitor, usable as the master of addVirtualSource().
int PulseAudioDaemon::addNullSink(const QString &name, const QString &description)
{
    return loadModule(QStringLiteral("module-null-sink"),
                      QStringLiteral("sink_name=%1 sink_properties=\"device.description='%2'\"").arg(name, description));
}

int PulseAudioDaemon::addVirtualSource(const QString &name, const QString &masterSource, const QString &description)
{
    return loadModule(QStringLiteral("module-virtual-source"),
                      QStringLiteral("source_name=%1 master=%2 source_properties=\"device.description='%3'\"")
                          .arg(name, masterSource, description));
}

bool PulseAudioDaemon::setDefaultSink(const QString &name)
{
    return pactl({QStringLiteral("set-default-sink"), name});
}

bool PulseAudioDaemon::setDefaultSource(const QString &name)
{
    return pactl({QStringLiteral("set-default-source"), name});
}

bool PulseAudioDaemon::playTone(const QString &sink, double frequencyHz, double amplitude, int durationMs)
{
    // Widened to 64 bits because 48000 times the duration passes the int range above about 44
    // seconds. 250 ms gives 12000 samples.
    const int count = int(qint64(ToneSampleRate) * durationMs / 1000);
    QList<qint16> samples;
    samples.reserve(count);
    // An amplitude of 0.5 peaks at 16384, which is 16383.5 rounded. Above 1 the value would no
    // longer fit 16 bits.
    for (int i = 0; i < count; ++i)
        samples.append(qint16(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequencyHz * i / ToneSampleRate))));
    // A new number per tone keeps a later tone from overwriting a file that is still being played.
    QFile file(m_dir.filePath(QStringLiteral("tone-%1.wav").arg(++m_toneCount)));
    if (!file.open(QIODevice::WriteOnly) || file.write(monoWave16(samples)) < 0)
        return false;
    // Closing writes out what is still buffered, so that paplay reads the whole file.
    file.close();

    auto *player = new QProcess;
    runProcess(*player, QStringLiteral("paplay"), {QStringLiteral("--device=") + sink, file.fileName()});
    // Kept before the start is checked, so stopTones() also frees a player that failed. Finished
    // players stay in the list until then.
    m_tones.append(player);
    if (!player->waitForStarted(CommandTimeoutMs)) {
        m_errorString = QStringLiteral("paplay did not start: ") + player->errorString();
        return false;
    }
    return true;
}

void PulseAudioDaemon::stopTones()
{
    for (QProcess *player : std::as_const(m_tones)) {
        if (player->state() != QProcess::NotRunning) {
            player->kill();
            player->waitForFinished(StopTimeoutMs);
        }
        delete player;
    }
    m_tones.clear();
}

QByteArray PulseAudioDaemon::record(const QString &source, const QString &format, int rate, int channels, int bytes,
                                    int skipBytes, int timeoutMs)
{
    QProcess recorder;
    runProcess(recorder, QStringLiteral("parec"),
               {QStringLiteral("--device=") + source, QStringLiteral("--format=") + format,
                QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=%1").arg(channels),
                QStringLiteral("--latency-msec=20"), QStringLiteral("--raw")});
    QByteArray data;
    if (recorder.waitForStarted(CommandTimeoutMs)) {
        QDeadlineTimer deadline(timeoutMs);
        // Reads until the skipped and the wanted bytes are both there. With 4800 to skip and 9600
        // wanted it stops at 14400 or more, and the cut at the end returns bytes 4800 to 14399.
        // Skip whole frames, sample size times channels, or the samples come out shifted.
        while (data.size() < skipBytes + bytes && !deadline.hasExpired()
               && recorder.state() == QProcess::Running) {
            // A short wait, so that the deadline is looked at even when no sound data comes.
            recorder.waitForReadyRead(100);
            data.append(recorder.readAllStandardOutput());
        }
    }
    // parec records until it is ended, so it is still running here after a success too.
    if (recorder.state() != QProcess::NotRunning) {
        recorder.kill();
        recorder.waitForFinished(StopTimeoutMs);
    }
    // A partial recording is dropped, never returned.
    if (data.size() < skipBytes + bytes) {
        m_errorString = QStringLiteral("parec gave %1 of %2 bytes: ").arg(data.size()).arg(skipBytes + bytes)
            + QString::fromLocal8Bit(recorder.readAllStandardError());
        return {};
    }
    return data.mid(skipBytes, bytes);
}

} // namespace testkit
