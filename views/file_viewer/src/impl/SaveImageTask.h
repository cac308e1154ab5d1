#pragma once

#include "SmartRunnable.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace file_viewer_impl {

// Writes a picture to the file the user chose, on the global thread pool: a copy of the
// source file byte for byte, or a picture held in memory as PNG. The target is replaced in
// one step, so a failed save leaves the file that was there. `done` tells the outcome.
class SaveImageTask : public QObject, public SmartRunnable
{
    Q_OBJECT

public:
    static SaveImageTask *copyFile(const QString &sourceFilePathName, const QString &targetFilePathName);
    static SaveImageTask *writePng(const QImage &image, const QString &targetFilePathName);

    void runMonitored() override;

signals:
    void done(bool isSaved);

private:
    SaveImageTask(const QString &sourceFilePathName, const QImage &image, const QString &targetFilePathName);

    bool copy() const;
    bool write() const;

    const QString m_sourceFilePathName;
    const QImage m_image;
    const QString m_targetFilePathName;
};

} // namespace file_viewer_impl
