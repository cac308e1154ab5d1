#pragma once

#include <QList>
#include <QObject>

class AttachmentDownloadTask;
class AttachmentDownloader;
class MonitoredThread;
class EngineEvent;
class Model;
class ModelEvent;

// One downloader per attachment whose download task is not completed, revived from the
// stored tasks at start and created for every new task. The downloads' files are written
// on one thread of the pool's own, which ends with the pool once its work is done.
class AttachmentDownloaderPool : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentDownloaderPool(Model *model);
    ~AttachmentDownloaderPool() override;

    AttachmentDownloader *findAttachmentDownloaderByAttachmentId(qint64 attachmentId) const;
    void ensureAttachmentDownloader(const AttachmentDownloadTask &task);
    void reviveDownloads();

signals:
    void modelEvent(const ModelEvent &event);

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onAttachmentDownloaderAboutToBeDestroyed(AttachmentDownloader *downloader);

private:
    Model *m_model;
    MonitoredThread *m_fileThread;
    QList<AttachmentDownloader *> m_downloaders;
};
