/*
 * Shows the quoted message beside a cancel button and keeps the view, its id and the widget's
 * visibility in step. Setting an id builds a new quote view, and cancelQuote removes it and hides
 * the bar. cancelQuote itself is silent: quoteCanceled is emitted just by the button and by the
 * deletion event, so a caller that drops the quote in code gets no signal back.
 */
#include "impl/CancelableQuoteWidget.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "TextMessageQuoteWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QHBoxLayout>

namespace text_message_editor_view_impl {

CancelableQuoteWidget::CancelableQuoteWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent), m_viewContext(viewContext), m_cancelButton(new MButton(Glyphs::windowClose(), this))
{
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->setStyle(MButtonStyleLight::global());
    m_cancelButton->setToolTip(Msg::cancel_reply());
    connect(m_cancelButton, &MButton::clicked, this, [this] {
        cancelQuote();
        emit quoteCanceled();
    });
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &CancelableQuoteWidget::onEngineEvent);
    cancelQuote();
}

void CancelableQuoteWidget::setQuoteMessageId(qint64 textMessageId)
{
    if (textMessageId == -1) {
        cancelQuote();
        return;
    }
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (message.isNull()) {
        cancelQuote();
        return;
    }
    // The same quote again keeps its view. This comes after the lookup, so a message that has
    // since gone is still dropped.
    if (textMessageId == quoteMessageId())
        return;
    delete m_quoteView;
    m_quoteView = new text_message_view_kit::TextMessageQuoteWidget(textMessageId, m_viewContext, this);
    m_quoteMessageId = textMessageId;
    relayout();
    show();
}

void CancelableQuoteWidget::cancelQuote()
{
    delete m_quoteView;
    m_quoteView = nullptr;
    m_quoteMessageId = -1;
    hide();
}

void CancelableQuoteWidget::setCancelableByUser(bool isCancelable)
{
    m_cancelButton->setVisible(isCancelable);
}

void CancelableQuoteWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessageDeleted)
        return;
    const auto &deleted = static_cast<const TextMessageDeletedEngineEvent &>(event);
    // Deletions of other messages pass by; hasQuote keeps an id of -1 from matching an empty bar.
    if (hasQuote() && deleted.deletedTextMessage().textMessageId() == m_quoteMessageId) {
        cancelQuote();
        emit quoteCanceled();
    }
}

void CancelableQuoteWidget::relayout()
{
    // A widget holds one layout at a time, so the old one must go before the new one is set.
    // Deleting a layout leaves its widgets alive, which lets the cancel button be reused.
    delete layout();
    const DpiInfo dpi(this);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, dpi.dipToLogicalX(6), 0);
    box->setSpacing(0);
    box->addWidget(m_quoteView, 1);
    box->addWidget(m_cancelButton, 0, Qt::AlignRight | Qt::AlignTop);
}

} // namespace text_message_editor_view_impl
