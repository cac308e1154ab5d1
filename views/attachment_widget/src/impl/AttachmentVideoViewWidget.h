#pragma once

#include <QWidget>

class ViewContext;

namespace attachment_widget_impl {

class AttachmentThumbnailWidget;

// A video on the server with a server thumbnail: the picture with the round control that
// downloads the film or, once downloaded, opens it. The picture itself takes no clicks.
class AttachmentVideoViewWidget : public QWidget
{
    Q_OBJECT

public:
    AttachmentVideoViewWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    AttachmentThumbnailWidget *thumbnailWidget() const { return m_thumbnail; }

private:
    AttachmentThumbnailWidget *m_thumbnail;
};

} // namespace attachment_widget_impl
