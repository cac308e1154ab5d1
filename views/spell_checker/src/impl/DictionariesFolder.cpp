/*
 * Locates the folder of installed dictionaries and describes its sub-folders as DictionaryInfo
 * objects. The path is worked out first; the scan then goes by file names alone, telling an
 * engine's files apart by extension. No dictionary file is opened here, so a damaged one shows up
 * only when its dictionary is built.
 */
#include "impl/DictionariesFolder.h"

#include "misc/DirUtil.h"
#include "prime/StandardDirs.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace spell_checker_impl {

QString DictionariesFolder::dictionariesFolderPathName()
{
    const QString resourcesLex = StandardDirs::resourcesDir().absolutePath() + QStringLiteral("/lex");
    // isDir() is false for a missing path as well as for a plain file, so either one moves the
    // search on.
    if (QFileInfo(resourcesLex).isDir())
        return resourcesLex;
#ifdef OMBRIX_DEVELOPER_DICTIONARIES
    // Only a developer build reads dictionaries from a folder above its own.
    const QString repos = DirUtil::reposDir();
    if (!repos.isEmpty()) {
        const QString treeLex = repos + QStringLiteral("/third_party/lex");
        if (QFileInfo(treeLex).isDir())
            return treeLex;
    }
#endif
    return QString();
}

QList<DictionaryInfo> DictionariesFolder::availableDictionaries()
{
    const QString folderPath = dictionariesFolderPathName();
    const QDir folder(folderPath);
    // The empty path needs its own test because a QDir made from an empty string stands for the
    // current directory, which would be scanned instead.
    if (folderPath.isEmpty() || !folder.exists()) {
        qWarning().noquote() << "Dictionary directory not exsists: dir path: " + folderPath;
        return {};
    }

    QList<DictionaryInfo> dictionaries;
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    const QFileInfoList subFolders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order);
    for (const QFileInfo &subFolder : subFolders) {
        const QDir dictionaryDir(subFolder.absoluteFilePath());
        if (!dictionaryDir.exists()) {
            qCritical().noquote() << "Directory does not exist:" << subFolder.absoluteFilePath();
            break;
        }
        QString mainFile;
        QString additionalFile;
        // A later match replaces an earlier one: with a.dic and b.dic in one folder, b.dic is
        // kept.
        for (const QFileInfo &file : dictionaryDir.entryInfoList(QDir::Files, order)) {
            const QString name = file.fileName().toLower();
            if (name.endsWith(QLatin1String(".clx")) || name.endsWith(QLatin1String(".dic")))
                mainFile = file.absoluteFilePath();
            else if (name.endsWith(QLatin1String(".tlx")) || name.endsWith(QLatin1String(".aff")))
                additionalFile = file.absoluteFilePath();
        }
        // The main file alone picks the engine: de.clx gives Ssce, de.dic gives Hunspell.
        // Lower-casing lets DE.CLX count too.
        const DictionaryInfo::DictionaryType type = mainFile.toLower().endsWith(QLatin1String(".clx"))
                                                        ? DictionaryInfo::Ssce
                                                        : DictionaryInfo::Hunspell;
        dictionaries.append(DictionaryInfo(subFolder.fileName(), mainFile, additionalFile, type));
    }
    return dictionaries;
}

void DictionariesFolder::prepareDictionaries()
{
}

} // namespace spell_checker_impl
