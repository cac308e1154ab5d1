/*
 * Accepts and discards whatever is written.
 */
#include "impl/MediaSinkNullDevice.h"

namespace media_recorder::media_recorder_impl {

MediaSinkNullDevice::MediaSinkNullDevice(QObject *parent) : QIODevice(parent)
{
    // Calls the base class because the override opens nothing, and QIODevice refuses writes while
    // it is not open.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool MediaSinkNullDevice::open(OpenMode)
{
    return true;
}

void MediaSinkNullDevice::close() {}

qint64 MediaSinkNullDevice::readData(char *, qint64)
{
    return -1;
}

qint64 MediaSinkNullDevice::writeData(const char *, qint64 size)
{
    return size;
}

} // namespace media_recorder::media_recorder_impl
