#include "typography/CustomFontsLoader.h"

#include "misc/DirUtil.h"
#include "prime/StandardDirs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <algorithm>
#include <iterator>

namespace {

// The families of the program's font folder that the system provides as well (Debian's
// fonts-roboto and fonts-noto-color-emoji); "Roboto Mono" is used only where present.
const char *const SystemProvidedFamilies[] = {"Roboto", "Noto Color Emoji"};

// True only when both families are installed under exactly these names; one alone is not enough.
bool systemProvidesTheFamilies()
{
    const QStringList families = QFontDatabase::families();
    return std::all_of(std::begin(SystemProvidedFamilies), std::end(SystemProvidedFamilies),
                       [&families](const char *family) { return families.contains(QLatin1String(family)); });
}

} // namespace

// The resources folder wins over the source tree; an empty string means that no folder was found.
QString CustomFontsLoader::customFontsDir()
{
    const QString resourcesFonts = StandardDirs::resourcesDir().absolutePath() + QStringLiteral("/fonts");
    if (QDir(resourcesFonts).exists())
        return resourcesFonts;
#ifdef OMBRIX_DEVELOPER_FONTS
    const QString repos = DirUtil::reposDir();
    if (!repos.isEmpty()) {
        const QString treeFonts = repos + QStringLiteral("/third_party/fonts");
        if (QDir(treeFonts).exists())
            return treeFonts;
    }
#endif
    return QString();
}

void CustomFontsLoader::loadCustomFontsFromDisk()
{
    const QString path = customFontsDir();
    const QDir dir(path);
    // The empty path is tested by itself because QDir takes it for the current directory, which
    // exists and would be searched for fonts.
    if (path.isEmpty() || !dir.exists()) {
        // Installed fonts stand in for the folder; only where they are missing too does
        // the program look different.
        if (!systemProvidesTheFamilies())
            qWarning().noquote() << QStringLiteral("Font directory not found: ") + path;
        return;
    }
    // Subfolders are not searched, and symbolic links are skipped.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ttf")},
                                                  QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                  QDir::Unsorted);
    if (files.isEmpty()) {
        qWarning().noquote() << QStringLiteral("No *.ttf files found in ") + path;
        return;
    }
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("Cannot read font file: ") + info.absoluteFilePath() << file.errorString();
            // One unreadable or rejected file costs only its own font; the loop goes on with the
            // rest.
            continue;
        }
        if (QFontDatabase::addApplicationFontFromData(file.readAll()) == -1)
            qWarning().noquote() << QStringLiteral("Failed to load font: ") + info.absoluteFilePath();
    }
}
