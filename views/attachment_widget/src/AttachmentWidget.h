#pragma once

#include <QWidget>

class ViewContext;

// One attachment of a text message as a tile in its bubble: a player for a downloaded
// sound, the server's picture of a video, or the thumbnail or panel of any other file,
// with its state, transfer progress and the control that downloads or opens it.
class AttachmentWidget : public QWidget
{
    Q_OBJECT

public:
    static AttachmentWidget *createImpl(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    virtual qint64 attachmentId() const = 0;

protected:
    explicit AttachmentWidget(QWidget *parent);
};
