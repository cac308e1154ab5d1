/*
 * Composes its text once from the issue id and the room name, and on a click reads the message
 * again to choose a target. A message with children in its room's discussion chart opens as a
 * discussion, any other is shown in its room. Then the chain of parents decides whether a tool
 * widget is closed.
 */
#include "impl/column_rack/sticky_note_widget/ShowInRoomLabel.h"

#include "Engine.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWindow.h"

namespace task_board_view_impl {

ShowInRoomLabel::ShowInRoomLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setClickable(true);
    const QString text = QString::number(textMessageId) + QLatin1Char(' ') + roomDisplayName();
    setText(text);
    setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()));
    setTextElidingEnabled(true);
    connect(this, &MLabel::clicked, this, &ShowInRoomLabel::onClicked);
}

QString ShowInRoomLabel::roomDisplayName() const
{
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    return m_viewContext->model()->roomDisplayName(message.roomId());
}

void ShowInRoomLabel::onClicked()
{
    TextMessageEngine *engine = m_viewContext->model()->engine()->textMessageEngine();
    const TextMessage message = engine->findTextMessageByTextMessageId(m_textMessageId);
    // Without the message its room is unknown, so the click ends here and nothing is closed.
    if (message.isNull()) {
        qCritical().noquote() << "Text message not found by id:" << m_textMessageId;
        return;
    }
    if (!engine->discussionChartByRoomId(message.roomId()).childrenTextMessageIds(m_textMessageId).isEmpty())
        m_viewContext->openDiscussion(m_textMessageId, OpenDiscussionPosition::Top);
    else
        m_viewContext->showTextMessageInRoom(m_textMessageId);

    // The first ToolWidget above is only remembered, because a ToolWindow may still follow higher
    // up, and one at any height means that nothing is closed.
    ToolWidget *nearestToolWidget = nullptr;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<ToolWindow *>(ancestor))
            return;
        if (!nearestToolWidget)
            nearestToolWidget = qobject_cast<ToolWidget *>(ancestor);
    }
    // Deletion is deferred because this label lies inside the tool widget and is still running its
    // own click handler.
    if (nearestToolWidget)
        nearestToolWidget->deleteLater();
}

} // namespace task_board_view_impl
