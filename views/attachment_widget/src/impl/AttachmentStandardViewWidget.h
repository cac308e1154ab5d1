#pragma once

#include <QWidget>

class ViewContext;

namespace attachment_widget_impl {

class AttachmentStandardPanelWidget;
class AttachmentStateWatcher;
class AttachmentThumbnailWidget;

// The usual face of a tile: the thumbnail with the round control over it, when there is
// one and the file is on the server, else the panel; never both.
class AttachmentStandardViewWidget : public QWidget
{
    Q_OBJECT

public:
    AttachmentStandardViewWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    void setThumbnailEnabled(bool enabled);
    bool isThumbnailEnabled() const { return m_isThumbnailEnabled; }

    AttachmentThumbnailWidget *thumbnailWidget() const { return m_thumbnail; }
    AttachmentStandardPanelWidget *panelWidget() const { return m_panel; }

private slots:
    void updateThumbnailOrPanel();
    void onThumbnailClicked();

private:
    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    AttachmentStateWatcher *m_watcher;
    AttachmentThumbnailWidget *m_thumbnail;
    AttachmentStandardPanelWidget *m_panel;
    bool m_isThumbnailEnabled = false;
};

} // namespace attachment_widget_impl
