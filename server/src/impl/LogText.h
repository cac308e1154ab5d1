#pragma once

#include <QString>
#include <QStringView>

namespace ombrix_server_impl {

// Longest piece of outside text a log line carries; the rest is counted, not written.
constexpr qsizetype MaxLoggedTextLength = 200;

// Text from a client (a user name, a file name, a reason built from outside values) as
// a log line may carry it: quoted, control characters, line and paragraph separators
// and bidirectional controls written as escapes, and cut after MaxLoggedTextLength
// characters. A name cannot start a new line or hide its end.
QString quotedForLog(QStringView text);

} // namespace ombrix_server_impl
