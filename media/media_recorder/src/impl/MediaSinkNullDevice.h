#pragma once

#include <QIODevice>

namespace media_recorder::media_recorder_impl {

// The output of a recorder without a device: always open for writing, keeps nothing. One
// per sink, since a device's position is not safe to share between writing threads.
class MediaSinkNullDevice : public QIODevice
{
    Q_OBJECT

public:
    explicit MediaSinkNullDevice(QObject *parent = nullptr);

    bool open(OpenMode mode) override;
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;
};

} // namespace media_recorder::media_recorder_impl
