/*
 * Packs the capture values into a byte record and reads them back. The record is positional, so
 * both methods must keep the same order and types.
 */
#include "impl/CaptureMetadata.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace screen_sharer_impl {

QByteArray CaptureMetadata::toByteArray() const
{
    ArgList args;
    args.appendDouble(devicePixelRatio);
    args.appendInt32(dpi);
    args.appendRect(captureRect);
    args.appendPoint(cursorPos);
    return args.data();
}

bool CaptureMetadata::read(const QByteArray &bytes, CaptureMetadata *metadata)
{
    if (bytes.isEmpty())
        return false;
    ArgReader reader(bytes);
    // Filled locally first, so a failed read leaves the caller's metadata untouched.
    CaptureMetadata result;
    result.devicePixelRatio = reader.nextDouble();
    result.dpi = reader.nextInt32();
    result.captureRect = reader.nextRect();
    result.cursorPos = reader.nextPoint();
    if (reader.hasError())
        return false;
    *metadata = result;
    return true;
}

} // namespace screen_sharer_impl
