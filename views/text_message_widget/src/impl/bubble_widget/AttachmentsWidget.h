#pragma once

#include <QList>
#include <QWidget>

class AttachmentWidget;
class EngineEvent;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The tiles of a message's attachments in a column sorted by file name, following the
// local data; existing tiles are kept and moved. Hidden without attachments.
class AttachmentsWidget : public QWidget
{
    Q_OBJECT

public:
    AttachmentsWidget(TextMessageWidgetNeeds *needs, QWidget *parent);

    QList<AttachmentWidget *> attachmentWidgets() const;
    AttachmentWidget *findAttachmentWidgetByAttachmentId(qint64 attachmentId) const;
    // In this widget's coordinates.
    AttachmentWidget *attachmentWidgetAt(const QPoint &point) const;
    void updateFromEngine();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    TextMessageWidgetNeeds *m_needs;
};

} // namespace text_message_widget_impl
