#pragma once

#include <QMetaType>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <optional>

class QDebug;

namespace screen_capture_impl {

namespace screen_cast_source_type {
Q_NAMESPACE
// The portal's source type bits.
enum ScreenCastSourceType { Monitor = 1, Window = 2, Virtual = 4 };
Q_DECLARE_FLAGS(ScreenCastSourceTypes, ScreenCastSourceType)
Q_FLAG_NS(ScreenCastSourceTypes)
} // namespace screen_cast_source_type

using screen_cast_source_type::ScreenCastSourceType;
using screen_cast_source_type::ScreenCastSourceTypes;

extern const QString StreamDescriptionIdKey;
extern const QString StreamDescriptionPositionKey;
extern const QString StreamDescriptionSizeKey;
extern const QString StreamDescriptionSourceTypeKey;
extern const QString StreamDescriptionMappingIdKey;
extern const QString StreamDescriptionPipewireSerialKey;

// One stream the portal's Start returned: the PipeWire node and what the portal says of it.
struct ScreenCastStreamDescription
{
    ScreenCastStreamDescription() = default;
    // Reads the portal's properties; keys that are absent or malformed stay absent.
    ScreenCastStreamDescription(quint32 nodeId, const QVariantMap &properties);

    quint32 nodeId = 0;
    quint32 sourceType = screen_cast_source_type::Monitor;
    std::optional<QString> id;
    std::optional<QPoint> position;
    std::optional<QSize> size;
    std::optional<QString> mappingId;
    std::optional<quint64> pipewireSerial;
};

QDebug operator<<(QDebug debug, const ScreenCastStreamDescription &description);

} // namespace screen_capture_impl

Q_DECLARE_OPERATORS_FOR_FLAGS(screen_capture_impl::ScreenCastSourceTypes)
Q_DECLARE_METATYPE(screen_capture_impl::ScreenCastStreamDescription)
