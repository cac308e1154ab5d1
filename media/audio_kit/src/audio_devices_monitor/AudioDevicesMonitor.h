#pragma once

#include <QObject>

// Notice of the sound server's device changes, for as long as it exists. Every monitor of
// the process is fed by one subscription; the signals come from the subscription's
// thread, so receivers in other threads get them queued.
class AudioDevicesMonitor : public QObject
{
    Q_OBJECT

public:
    explicit AudioDevicesMonitor(QObject *parent = nullptr);
    // Waits for a running emission to finish: none comes from a monitor being destroyed.
    ~AudioDevicesMonitor() override;

signals:
    // An input or output (or a card) came or went.
    void availableAudioDevicesChanged();
    // The server changed; emitted for inputs (true), then for outputs (false).
    void systemDefaultAudioDeviceChanged(bool isInput);
};
