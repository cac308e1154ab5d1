#pragma once

#include "OsInfo.h"

namespace system_info_kit_impl {

class OsInfoFetcher
{
public:
    OsInfoFetcher() = delete;

    // The product name and the process names from "<pid>/status" of the given proc folder.
    static OsInfo fetch(const QString &procPath = QStringLiteral("/proc"));
    // The name of a status text's first line "Name:<name>"; false when it has none.
    static bool parseProcessName(const QByteArray &statusText, QString *name);
};

} // namespace system_info_kit_impl
