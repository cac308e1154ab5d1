/*
 * Holds the accepted words as a list in memory and mirrors it to a text file. Construction loads
 * the file; addWord reads it again, merges both lists and saves only if the result differs from
 * what was read. Loading and saving both ask dictFilePathName for the path, which also prepares
 * the folder. Failed reads and writes are logged, and the words in memory stay usable.
 */
#include "impl/UserDictionary.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace spell_checker_impl {

namespace {

const QString FileName = QStringLiteral("user-dict.dic");
const QString FolderName = QStringLiteral("user_dictionaries");

} // namespace

UserDictionary::UserDictionary()
{
    loadFromFile();
}

QString UserDictionary::dictFilePathName()
{
    const QString dataLocation = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = QStringLiteral("%1/%2").arg(dataLocation, FolderName);
    // A folder that cannot be created is only logged; the path is returned all the same, and a
    // later save reports its own failure.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        qCritical().noquote() << "Cannot create folder for user dictionaries: " + folder;
    const QString pathName = QStringLiteral("%1/%2").arg(folder, FileName);
    const QString oldPathName = QDir::homePath() + QLatin1Char('/') + FileName;
    // The copy is made only while the new file is missing, so it cannot overwrite words saved
    // there. The file in the home folder stays in place.
    if (!QFile::exists(pathName) && QFile::exists(oldPathName)) {
        if (!QFile::copy(oldPathName, pathName))
            qCritical().noquote() << "Cannot copy old dicts to new path";
    }
    return pathName;
}

bool UserDictionary::readWords(const QString &pathName, QStringList *words)
{
    // A missing file counts as an empty dictionary, not as a failure, so the first word can be
    // added and saved.
    if (!QFile::exists(pathName))
        return true;
    QFile file(pathName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << QStringLiteral("Cannot open user dictionary file:%1; error:%2")
                                     .arg(pathName, file.errorString());
        return false;
    }
    // Lines are appended only after the whole file was read without error, so a failure leaves the
    // list as it was.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCritical().noquote() << QStringLiteral("Cannot open user dictionary file:%1; error:%2")
                                     .arg(pathName, file.errorString());
        return false;
    }
    // A line ends at "\n" or "\r\n"; text after the last line break is a line too.
    qsizetype start = 0;
    while (start < bytes.size()) {
        // For "a\r\nb" the break is found at 2 and the end moves back to 1, giving "a"; the next
        // line starts at 3 and runs to the end, giving "b". A blank line gives an empty word.
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        else if (end > start && bytes.at(end - 1) == '\r')
            --end;
        words->append(QString::fromUtf8(bytes.constData() + start, end - start));
        start = next;
    }
    return true;
}

void UserDictionary::loadFromFile()
{
    readWords(dictFilePathName(), &m_words);
}

bool UserDictionary::saveToFile() const
{
    const QString pathName = dictFilePathName();
    QByteArray bytes;
    for (const QString &word : m_words) {
        bytes.append(word.toUtf8());
        bytes.append("\r\n");
    }
    QSaveFile file(pathName);
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failure at
    // any of these steps leaves the old content in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCritical().noquote() << QStringLiteral("Cannot create user dictionary file:%1; error:%2")
                                     .arg(pathName, file.errorString());
        return false;
    }
    return true;
}

void UserDictionary::addWord(const QString &word)
{
    if (m_words.contains(word)) {
        qCritical().noquote() << "Word" << word << "alredy is in user dictionary.";
        return;
    }
    // Another profile's session may have saved words since this one loaded: they stay,
    // in the file's order, followed by this session's words the file lacks.
    QStringList stored;
    if (!readWords(dictFilePathName(), &stored)) {
        // Writing now would drop what the file holds; the word counts for this session.
        m_words.append(word);
        return;
    }
    // With a, c in the file and a, b in memory, adding d gives a, c, b, d.
    QStringList merged = stored;
    QSet<QString> mergedSet(stored.begin(), stored.end());
    for (const QString &own : std::as_const(m_words)) {
        if (!mergedSet.contains(own)) {
            merged.append(own);
            mergedSet.insert(own);
        }
    }
    if (!mergedSet.contains(word))
        merged.append(word);
    // Memory is updated before saving, so after a failed save the words still count, and the next
    // addWord merges them in again. If another session had already saved the word and nothing else
    // is new, no write happens.
    m_words = merged;
    if (m_words != stored)
        saveToFile();
}

} // namespace spell_checker_impl
