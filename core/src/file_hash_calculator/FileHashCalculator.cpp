/*
 * Runs one FileHashCalculatorTask on the global pool and passes its signals on. The task emits
 * from a pool thread, so they reach this object queued, through the event loop of its own thread.
 */
#include "file_hash_calculator/FileHashCalculator.h"

#include "file_hash_calculator/FileHashCalculatorTask.h"

#include <QDebug>
#include <QThreadPool>

FileHashCalculator::FileHashCalculator(const QString &filePathName, QObject *parent)
    : QObject(parent),
      m_filePathName(filePathName)
{
}

FileHashCalculator::~FileHashCalculator()
{
    // Uses the id and not a pointer, because the task may already be gone.
    SmartRunnable::requestInterruption(m_smartRunnableId);
}

void FileHashCalculator::startAndDeleteWhenFinished()
{
    if (m_smartRunnableId != -1) {
        qCritical() << "This method can only be called once for a single instance of FileHashCalculator.";
        return;
    }
    auto *task = new FileHashCalculatorTask(m_filePathName);
    // The id is read and the signals are connected before the start, since the task may finish at
    // once.
    m_smartRunnableId = task->smartRunnableId();
    connect(task, &FileHashCalculatorTask::progress, this, &FileHashCalculator::onProgress);
    connect(task, &FileHashCalculatorTask::finished, this, &FileHashCalculator::onFinished);
    QThreadPool::globalInstance()->start(task, 0);
}

void FileHashCalculator::onProgress(qint64 bytesProcessed, qint64 bytesTotal)
{
    emit progress(bytesProcessed, bytesTotal);
}

void FileHashCalculator::onFinished(const QByteArray &result, const QString &errorString)
{
    emit finished(result, errorString);
    // Deferred, because slots connected to `finished` may still be using this object.
    deleteLater();
}
