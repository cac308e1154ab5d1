#pragma once

#include "AttachmentWidget.h"
#include "impl/AttachmentStateEx.h"

class QVBoxLayout;

namespace attachment_widget_impl {

class AttachmentStateWatcher;

// The tile: holds the attachment's state watcher and swaps its view as the state and the
// media type call for another. An attachment the engine does not know leaves it hidden.
class AttachmentWidgetImpl : public AttachmentWidget
{
    Q_OBJECT

public:
    AttachmentWidgetImpl(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    qint64 attachmentId() const override { return m_attachmentId; }
    QWidget *viewWidget() const { return m_viewWidget; }
    AttachmentStateWatcher *stateWatcher() const { return m_watcher; }

private slots:
    void onAttachmentStateChanged();

private:
    enum class View { Standard, StandardWithThumbnail, Video, Audio };

    View wantedView() const;
    void setView(View view);
    void hideForMissingAttachment();

    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    AttachmentStateWatcher *m_watcher = nullptr;
    QVBoxLayout *m_layout;
    QWidget *m_viewWidget = nullptr;
    bool m_isHiddenForMissingAttachment = false;
};

} // namespace attachment_widget_impl
