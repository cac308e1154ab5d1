#pragma once

#include "impl/AttachmentSource.h"
#include "impl/TextMessageActionContext.h"

#include <QWidget>

class AttachmentPreviewListWidget;
class MButton;

namespace text_message_actions_impl {

// The tool window that shows what is about to be attached to an existing message, with
// "Send" and "Cancel"; at most one per profile.
class AttachmentsPreviewWidget : public QWidget
{
public:
    AttachmentsPreviewWidget(const TextMessageActionContext &context, QWidget *parent);

    static void popup(const TextMessageActionContext &context, const AttachmentSource &source);
    static AttachmentsPreviewWidget *createAttachmentsPreviewWidget(const TextMessageActionContext &context,
                                                                    const AttachmentSource &source);

    void addImage(const QImage &image);
    void addText(const QString &text);
    void addFiles(const QList<QString> &filePathNames);

    void onChanged();
    void onSendButtonClicked();

    QSize minimumSizeHint() const override;

    AttachmentPreviewListWidget *previewList() const { return m_previewList; }
    MButton *sendButton() const { return m_sendButton; }
    MButton *cancelButton() const { return m_cancelButton; }

private:
    TextMessageActionContext m_context;
    AttachmentPreviewListWidget *m_previewList;
    MButton *m_sendButton;
    MButton *m_cancelButton;
};

} // namespace text_message_actions_impl
