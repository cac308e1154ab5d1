#pragma once

#include <QList>
#include <QObject>

class AttachmentDownloadTask;
class AttachmentDownloader;
class EngineEvent;
class Model;
class ModelEvent;

// One downloader per attachment whose download task is not completed, revived from the
// stored tasks at start and created for every new task.
class AttachmentDownloaderPool : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentDownloaderPool(Model *model);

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
    QList<AttachmentDownloader *> m_downloaders;
};
