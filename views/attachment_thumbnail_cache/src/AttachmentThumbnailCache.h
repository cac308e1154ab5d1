#pragma once

#include <QImage>
#include <QObject>

class DpiInfo;
class ViewContext;

// The small pictures of a profile's attachments, per attachment and display density:
// made from a downloaded copy, from an automatic download of a small media file, from the
// thumbnail file kept in the profile folder, or from the server. Asking never blocks:
// while nothing has arrived the answer is a null image, and `changed` tells when to ask
// again.
class AttachmentThumbnailCache : public QObject
{
    Q_OBJECT

public:
    // The profile's cache, created as a child of the context on first use.
    static AttachmentThumbnailCache *instance(ViewContext *viewContext);

    // The picture drawn as it is: it carries the device pixel ratio of `dpiInfo`.
    virtual QImage attachmentThumbnail(qint64 attachmentId, const DpiInfo &dpiInfo) = 0;

signals:
    // A picture arrived or went away for the attachment.
    void changed(qint64 attachmentId);

protected:
    explicit AttachmentThumbnailCache(QObject *parent);
};
