/*
 * Shows a tinted banner that names an attachment and waits for a click on a message. The click
 * arrives as a signal of the view context, becomes a move request to the server and ends the
 * banner. The close button ends it without a request.
 */
#include "impl/MoveAttachmentBannerWidget.h"

#include "impl/Msg.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace attachment_actions_impl {

namespace {

// Out of 255, so 32 is about one eighth opaque and only tints what lies beneath.
constexpr int BackgroundAlpha = 32;

} // namespace

MoveAttachmentBannerWidget::MoveAttachmentBannerWidget(qint64 attachmentId, ViewContext *viewContext)
    : QWidget(nullptr)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
{
    const Attachment attachment =
        viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    // Without its attachment the banner stays empty and unconnected and goes once the event loop
    // runs; a constructor cannot delete its own object outright.
    if (attachment.isNull()) {
        deleteLater();
        return;
    }
    auto *layout = new QHBoxLayout(this);
    // The label renders rich text, so the name is escaped; otherwise a file name with an angle
    // bracket would be read as markup.
    auto *label = new QLabel(Msg::moveBannerText().arg(QStringLiteral("<b>") + attachment.fileName().toHtmlEscaped()
                                                       + QStringLiteral("</b>")),
                             this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    auto *closeButton = new MButton(Glyphs::circleCross(), this);
    closeButton->setStyle(MButtonStyleLight::global());
    layout->addWidget(closeButton, 0, Qt::AlignTop);
    connect(closeButton, &MButton::clicked, this, &QObject::deleteLater);
    connect(viewContext, &ViewContext::textMessageClicked, this, &MoveAttachmentBannerWidget::onTextMessageClicked);
}

void MoveAttachmentBannerWidget::onTextMessageClicked(qint64 textMessageId)
{
    // The view context follows the request: the banner goes at once.
    m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::MoveAttachmentToAnotherTextMessageRequest(
            client_server_protocol::Request::nextRequestId(), m_attachmentId, textMessageId),
        m_viewContext);
    // deleteLater() does not act at once, so another click could still arrive; without the
    // disconnect it would send a second request.
    disconnect(m_viewContext, &ViewContext::textMessageClicked, this, nullptr);
    deleteLater();
}

void MoveAttachmentBannerWidget::paintEvent(QPaintEvent *)
{
    QColor color = MPalette::instance(this)->yellow();
    color.setAlpha(BackgroundAlpha);
    QPainter(this).fillRect(rect(), color);
}

} // namespace attachment_actions_impl
