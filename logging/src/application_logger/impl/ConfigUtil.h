#pragma once

#include "application_logger/ApplicationLoggerConfig.h"

#include <QByteArray>
#include <QString>

namespace application_logger_impl {

// The byte form of a logger configuration (version 1, little-endian):
// version, console, file, severity (1 byte each), maximum size (8), maximum count (4),
// filter flag (1), filter text length N (4), filter text (N bytes of UTF-8).
class ConfigUtil
{
public:
    ConfigUtil() = delete;

    static constexpr int HeaderSize = 21;

    static QByteArray toByteArray(const ApplicationLoggerConfig &config);
    static QString toHex(const ApplicationLoggerConfig &config);
    // Null for a form of the wrong version or length; logs nothing.
    static ApplicationLoggerConfig fromByteArray(const QByteArray &bytes);
    // False when `hex` has an odd length or a pair that is no hexadecimal number.
    static bool fromHex(const QByteArray &hex, QByteArray *bytes);
    static ApplicationLoggerConfig fromHex(const QString &hex);
};

} // namespace application_logger_impl
