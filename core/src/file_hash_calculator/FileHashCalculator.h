#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Computes the SHA-1 digest of a file on the global thread pool. Start it once; it
// deletes itself after `finished`. Deleting it earlier cancels the calculation, and
// then no signal comes.
class FileHashCalculator : public QObject
{
    Q_OBJECT

public:
    FileHashCalculator(const QString &filePathName, QObject *parent);
    ~FileHashCalculator() override;

    void startAndDeleteWhenFinished();

signals:
    // Read position and file size; at most about twice a second, between chunks.
    void progress(const qint64 &bytesProcessed, const qint64 &bytesTotal);
    // The 20-byte digest and an empty text, or an empty digest and the error text.
    void finished(const QByteArray &result, const QString &errorString);

private:
    void onProgress(qint64 bytesProcessed, qint64 bytesTotal);
    void onFinished(const QByteArray &result, const QString &errorString);

    QString m_filePathName;
    qint64 m_smartRunnableId = -1;
};
