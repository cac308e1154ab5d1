/*
 * Turns the property map that the portal sends with a stream into typed optional fields, and
 * prints them for the log. Simple values are converted by QVariant, while position and size arrive
 * as D-Bus structures and are unpacked by a helper that checks their signature first. The printing
 * operator writes "null" for absent fields, so that these can be told from empty ones.
 */
#include "impl/ScreenCastStreamDescription.h"

#include <QDBusArgument>
#include <QDebug>
#include <QMetaEnum>

namespace screen_capture_impl {

// Namespace-scope constants have internal linkage by default; the extern declarations in the
// included header make these visible to other sources.
const QString StreamDescriptionIdKey = QStringLiteral("id");
const QString StreamDescriptionPositionKey = QStringLiteral("position");
const QString StreamDescriptionSizeKey = QStringLiteral("size");
const QString StreamDescriptionSourceTypeKey = QStringLiteral("source_type");
const QString StreamDescriptionMappingIdKey = QStringLiteral("mapping_id");
const QString StreamDescriptionPipewireSerialKey = QStringLiteral("pipewire-serial");

namespace {

// Registered at static initialisation so that descriptions can travel in queued signals.
const int s_descriptionMetaType = qRegisterMetaType<ScreenCastStreamDescription>();

// A D-Bus structure of two int32, as the portal sends positions and sizes.
std::optional<std::pair<int, int>> readIntPair(const QVariant &value)
{
    // An absent key arrives here as an invalid QVariant and is turned away by this test, so
    // callers need no contains() check.
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    // Read through a const argument: the non-const operations write.
    const QDBusArgument argument = value.value<QDBusArgument>();
    // The signature is compared before reading, since extraction does not report a mismatch: a
    // pair of doubles, "(dd)", is refused here.
    if (argument.currentSignature() != QLatin1String("(ii)"))
        return std::nullopt;
    int first = 0;
    int second = 0;
    argument.beginStructure();
    argument >> first >> second;
    argument.endStructure();
    return std::make_pair(first, second);
}

} // namespace

ScreenCastStreamDescription::ScreenCastStreamDescription(quint32 nodeId, const QVariantMap &properties)
    : nodeId(nodeId)
{
    if (properties.contains(StreamDescriptionIdKey))
        id = properties.value(StreamDescriptionIdKey).toString();
    if (properties.contains(StreamDescriptionMappingIdKey))
        mappingId = properties.value(StreamDescriptionMappingIdKey).toString();
    // A structure holding 1920 and 0 becomes QPoint(1920, 0); otherwise the field stays empty.
    if (const auto pair = readIntPair(properties.value(StreamDescriptionPositionKey)))
        position = QPoint(pair->first, pair->second);
    if (const auto pair = readIntPair(properties.value(StreamDescriptionSizeKey)))
        size = QSize(pair->first, pair->second);
    // An absent key leaves the default Monitor, whereas a value that is no number becomes 0.
    if (properties.contains(StreamDescriptionSourceTypeKey))
        sourceType = properties.value(StreamDescriptionSourceTypeKey).toUInt();
    if (properties.contains(StreamDescriptionPipewireSerialKey))
        pipewireSerial = properties.value(StreamDescriptionPipewireSerialKey).toULongLong();
}

QDebug operator<<(QDebug debug, const ScreenCastStreamDescription &d)
{
    // Restores the caller's spacing and quoting settings when the function returns.
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ScreenCastStreamDescription(nodeId=" << d.nodeId << ", id=";
    if (d.id)
        debug << '"' << *d.id << '"';
    else
        debug << "null";
    debug << ", position=";
    if (d.position)
        debug << '(' << d.position->x() << ", " << d.position->y() << ')';
    else
        debug << "null";
    debug << ", size=";
    if (d.size)
        debug << '(' << d.size->width() << 'x' << d.size->height() << ')';
    else
        debug << "null";
    debug << ", sourceType=";
    // No source bit is set, so there is no key name to print.
    if (d.sourceType == 0) {
        debug << "null";
    } else {
        const QMetaEnum flags = QMetaEnum::fromType<ScreenCastSourceTypes>();
        // Combined bits are joined by a bar: 3 prints as Monitor|Window.
        debug << flags.valueToKeys(int(d.sourceType));
    }
    debug << ", mappingId=";
    if (d.mappingId)
        debug << '"' << *d.mappingId << '"';
    else
        debug << "null";
    debug << ", pipewireSerial=";
    if (d.pipewireSerial)
        debug << *d.pipewireSerial;
    else
        debug << "null";
    debug << ')';
    return debug;
}

} // namespace screen_capture_impl
