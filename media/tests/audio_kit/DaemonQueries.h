#pragma once

#include "testkit/PulseAudioDaemon.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace audio_kit_test {

// One playback or record stream as the server sees it.
struct ServerStream
{
    QString device; // the sink or source name
    bool corked;
    QString client;
};

inline QString nameOfIndex(const QJsonArray &devices, int index)
{
    for (const QJsonValue &device : devices) {
        if (device.toObject().value(QStringLiteral("index")).toInt() == index)
            return device.toObject().value(QStringLiteral("name")).toString();
    }
    return {};
}

// The sink inputs (playback) or source outputs (record) of the daemon.
inline QList<ServerStream> serverStreams(testkit::PulseAudioDaemon &daemon, bool playback)
{
    const QJsonArray devices = daemon.list(playback ? QStringLiteral("sinks") : QStringLiteral("sources"));
    const QJsonArray streams = daemon.list(playback ? QStringLiteral("sink-inputs") : QStringLiteral("source-outputs"));
    QList<ServerStream> result;
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        const int device = stream.value(playback ? QStringLiteral("sink") : QStringLiteral("source")).toInt();
        result.append({nameOfIndex(devices, device), stream.value(QStringLiteral("corked")).toBool(),
                       stream.value(QStringLiteral("client")).toString()});
    }
    return result;
}

// The clients of the daemon named by their application name.
inline int clientCount(testkit::PulseAudioDaemon &daemon, const QString &applicationName)
{
    const QJsonArray clients = daemon.list(QStringLiteral("clients"));
    return int(std::count_if(clients.begin(), clients.end(), [&](const QJsonValue &client) {
        return client.toObject().value(QStringLiteral("properties")).toObject().value(QStringLiteral("application.name")).toString()
            == applicationName;
    }));
}

// The level of a frame whose peak is `peak` of full scale: log10 of 0.1 + 9.9 * peak,
// mapped from -1..1 to 0..1.
inline double levelOfPeak(double peak)
{
    const double v = peak > 1.0 ? 10.0 : (peak > 0.0 ? 0.1 + 9.9 * peak : 0.1);
    return (std::log10(v) + 1.0) / 2.0;
}

} // namespace audio_kit_test
