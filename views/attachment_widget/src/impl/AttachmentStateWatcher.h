#pragma once

#include "impl/AttachmentStateEx.h"

#include <QObject>

class ViewContext;

namespace attachment_widget_impl {

// The one answer every widget of a tile needs: where the attachment stands. Recomputed on
// each engine event about the attachment or its tasks, one turn of the event loop later,
// when the model's downloader has heard the event too.
class AttachmentStateWatcher : public QObject
{
    Q_OBJECT

public:
    // The first watcher among the direct children of the object or of one of its
    // ancestors, whatever attachment it watches; else a new one as the object's child.
    static AttachmentStateWatcher *findInParentChainOrCreate(QObject *object, qint64 attachmentId,
                                                             ViewContext *viewContext);

    AttachmentStateWatcher(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    qint64 attachmentId() const { return m_attachmentId; }
    AttachmentStateEx state() const { return m_state; }
    void setState(AttachmentStateEx state);
    // The state's text in the display language, the file size for 9 and 13.
    QString displayState() const;

signals:
    void stateChanged(attachment_widget_impl::AttachmentStateEx state);

public slots:
    void updateState();

private:
    AttachmentStateEx computeState() const;

    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    AttachmentStateEx m_state = Initial;
};

} // namespace attachment_widget_impl
