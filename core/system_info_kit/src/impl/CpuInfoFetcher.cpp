/*
 * Takes the processor name from a cpuinfo text by line position, not by key: fetch() reads the
 * file and parseCpuName() walks it with a ProcTextScanner. A file that cannot be opened gives a
 * null CpuInfo, an unexpected layout a non-null one with an empty name.
 */
#include "impl/CpuInfoFetcher.h"

#include "impl/ProcTextScanner.h"

#include <QDebug>
#include <QFile>

namespace system_info_kit_impl {

CpuInfo CpuInfoFetcher::fetch(const QString &procPath)
{
    const QString path = procPath + QStringLiteral("/cpuinfo");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical().noquote() << QStringLiteral("Error open ") + path;
        return CpuInfo();
    }
    return CpuInfo(parseCpuName(file.readAll()), false);
}

QString CpuInfoFetcher::parseCpuName(const QByteArray &cpuInfoText)
{
    ProcTextScanner scanner(cpuInfoText);
    // Skipping white space after each line also passes blank lines, which skipLine() would refuse.
    for (int i = 0; i < 4; ++i) {
        if (!scanner.skipLine())
            return QString();
        scanner.skipSpace();
    }
    if (!scanner.skipThrough(':') || !scanner.skipByte())
        return QString();
    scanner.skipSpace();
    QByteArray name;
    if (!scanner.readRestOfLine(1023, &name))
        return QString();
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0)
        name.truncate(nul);
    return QString::fromUtf8(name);
}

} // namespace system_info_kit_impl
