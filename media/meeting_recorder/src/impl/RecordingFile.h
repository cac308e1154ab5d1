#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QFile;
class QIODevice;
class ViewContext;

namespace meeting_recorder_impl {

// The output file of one recording: "rec_" with the local date and time in the profile's
// meeting-records folder. The file is always created new: a name already taken gets "_1",
// "_2", ... before the extension, so one recording never overwrites another.
class RecordingFile : public QObject
{
    Q_OBJECT

public:
    RecordingFile(ViewContext *viewContext, QObject *parent);

    void setFileExtension(const QString &extension) { m_fileExtension = extension; }
    QString filePathName() const;
    // The file, created and opened for writing on the first call when possible; an
    // unopened file when the folder or the file cannot be made (logged).
    QIODevice *outputDevice();
    // Removes the file when this object created it (a recording that never started).
    void removeCreatedFile();

    // The folder of the recordings of a profile.
    static QString outputDirPath(ViewContext *viewContext);
    // "rec_2024-03-05_09-07-02.mp4"; a number > 0 adds "_<number>" before the dot.
    static QString makeOutputFileName(const QDateTime &localTime, const QString &extension, int number = 0);

private:
    ViewContext *m_viewContext;
    QString m_fileExtension;
    QFile *m_file;
    bool m_isCreated = false;
};

} // namespace meeting_recorder_impl
