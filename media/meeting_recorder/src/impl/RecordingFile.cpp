/*
 * Chooses, creates and, if needed, removes the output file of a recording. Nothing touches the
 * disk until outputDevice() is first called, so the extension must be set before that. Later calls
 * return the same open file.
 */
#include "impl/RecordingFile.h"

#include "application_config/Profile.h"
#include "ViewContext.h"
#include "config_sections/FoldersConfig.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace meeting_recorder_impl {

namespace {

// Names tried within one second before giving up.
constexpr int MaximumNameNumber = 999;

} // namespace

RecordingFile::RecordingFile(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_file(new QFile(this))
{
}

// Empty until outputDevice() has tried a name.
QString RecordingFile::filePathName() const
{
    return m_file->fileName();
}

// A folder set in the profile wins; otherwise a subfolder of the user's Documents folder is used.
QString RecordingFile::outputDirPath(ViewContext *viewContext)
{
    const QString path = FoldersConfig::getFrom(viewContext->profile()).m_meetingRecordsDirPath;
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Ombrix");
}

QString RecordingFile::makeOutputFileName(const QDateTime &localTime, const QString &extension, int number)
{
    QString name = QStringLiteral("rec_") + localTime.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    if (number > 0)
        name += QLatin1Char('_') + QString::number(number);
    return name + QLatin1Char('.') + extension;
}

// A failure returns the unopened file rather than null, so isOpen() tells the two outcomes apart.
QIODevice *RecordingFile::outputDevice()
{
    if (m_file->isOpen())
        return m_file;
    const QString dirPath = outputDirPath(m_viewContext);
    const QString absolutePath = QDir(dirPath).absolutePath();
    if (absolutePath.isEmpty())
        return m_file;
    if (!QDir(absolutePath).exists() && !QDir().mkpath(absolutePath)) {
        qCritical() << "Failed to create directory:" << dirPath;
        return m_file;
    }
    // The time is read once, so all the names tried differ only in their number.
    const QDateTime now = QDateTime::currentDateTime();
    for (int number = 0; number <= MaximumNameNumber; ++number) {
        m_file->setFileName(absolutePath + QLatin1Char('/') + makeOutputFileName(now, m_fileExtension, number));
        // NewOnly makes opening fail if the file exists, so testing and creating are one step and
        // no existing recording is truncated.
        if (m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_isCreated = true;
            return m_file;
        }
        if (!m_file->exists())
            break; // not a name clash: the folder refuses the file
    }
    qCritical() << "Failed to open file:" << m_file->errorString();
    return m_file;
}

// The flag protects files that were not created here, and clearing it makes a second call do
// nothing.
void RecordingFile::removeCreatedFile()
{
    if (!m_isCreated)
        return;
    m_file->close();
    m_file->remove();
    m_isCreated = false;
}

} // namespace meeting_recorder_impl
