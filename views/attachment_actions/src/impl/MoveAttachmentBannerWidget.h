#pragma once

#include <QWidget>

class ViewContext;

namespace attachment_actions_impl {

// The banner across the profile's main widget that waits for the message to move an
// attachment into: the first message clicked receives it.
class MoveAttachmentBannerWidget : public QWidget
{
    Q_OBJECT

public:
    MoveAttachmentBannerWidget(qint64 attachmentId, ViewContext *viewContext);

    void onTextMessageClicked(qint64 textMessageId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_attachmentId;
    ViewContext *m_viewContext;
};

} // namespace attachment_actions_impl
