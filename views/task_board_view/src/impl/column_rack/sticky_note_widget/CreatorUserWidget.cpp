/*
 * Finds the author in two steps on each call, the message by its id and then the user by the
 * message's user id, so nothing is cached. The tool tip is different: it is composed once at
 * construction and keeps the name of that moment.
 */
#include "impl/column_rack/sticky_note_widget/CreatorUserWidget.h"

#include "Engine.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/Msg.h"

namespace task_board_view_impl {

CreatorUserWidget::CreatorUserWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : AbstractUserWidget(textMessageId, viewContext, parent)
{
    // A plain-text tool tip: the name is shown as written.
    setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>")
                   .arg((Msg::creator_prefix() + user().displayName()).toHtmlEscaped()));
}

User CreatorUserWidget::user() const
{
    Engine *engine = m_viewContext->model()->engine();
    const TextMessage message = engine->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    return engine->userEngine()->findUserByUserId(message.userId());
}

} // namespace task_board_view_impl
