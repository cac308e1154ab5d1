#pragma once

#include "SmartRunnable.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The pooled half of FileHashCalculator: reads the file in 10 MiB chunks and hashes it.
// Stops silently at the next chunk when its interruption is requested.
class FileHashCalculatorTask : public QObject, public SmartRunnable
{
    Q_OBJECT

public:
    explicit FileHashCalculatorTask(const QString &filePathName);

    void runMonitored() override;

signals:
    void progress(qint64 bytesProcessed, qint64 bytesTotal);
    void finished(QByteArray result, QString errorString);

private:
    QString m_filePathName;
};
