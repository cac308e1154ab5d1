/*
 * Keeps a clear-history request in step with the options the user picks. Each change in the
 * options widget rebuilds the request and hands it to the base class; once it is sent, a separate
 * handler takes over to wait for the answer.
 */
#include "impl/clear_chat_history/ClearChatHistoryConfirmationBox.h"

#include "impl/Msg.h"
#include "impl/clear_chat_history/ClearChatHistoryOptionsWidget.h"
#include "impl/clear_chat_history/ClearChatHistoryResponseHandler.h"

#include "Model.h"
#include "ViewContext.h"

namespace room_actions_impl {

namespace {

constexpr qint64 MillisPerDay = 86'400'000;

QString boxText(qint64 roomId, ViewContext *viewContext)
{
    // The message is shown as rich text, so the room name is escaped before it is put in bold;
    // otherwise a name with a tag in it would be read as markup.
    return Msg::clearChatHistoryText().arg(QStringLiteral("<b>")
                                           + viewContext->model()->roomDisplayName(roomId).toHtmlEscaped()
                                           + QStringLiteral("</b>"));
}

} // namespace

ClearChatHistoryConfirmationBox::ClearChatHistoryConfirmationBox(qint64 roomId,
                                                                 const PermissionWatcher *permissionWatcher,
                                                                 ViewContext *viewContext)
    : RoomConfirmationBox(roomId, Msg::clearChatHistoryConfirmation(), boxText(roomId, viewContext),
                          permissionWatcher, viewContext)
    , m_optionsWidget(new ClearChatHistoryOptionsWidget(this))
{
    // Between the title and the question.
    insertWidget(1, m_optionsWidget);
    setDestructive(true);
    setPreConfirmationEnabled(true);
    connect(m_optionsWidget, &ClearChatHistoryOptionsWidget::olderThanInDaysChanged, this,
            [this] { refreshRequest(); });
    // Needed once here because the signal fires only on later changes; the first request covers
    // all messages, the widget's initial choice.
    refreshRequest();
}

void ClearChatHistoryConfirmationBox::refreshRequest()
{
    // The days are widened to qint64 before multiplying: 180 days give 15,552,000,000 ms, too much
    // for a 32-bit int. With all messages chosen the age is 0.
    m_request = client_server_protocol::ClearChatHistoryRequest(client_server_protocol::Request::nextRequestId(),
                                                                roomId(),
                                                                qint64(m_optionsWidget->olderThanInDays()) * MillisPerDay);
    setRequest(m_request);
}

void ClearChatHistoryConfirmationBox::onRequestSent(RequestWatcher *requestWatcher)
{
    // Gets a copy of the request last set. The view context is its parent, so it can outlive this
    // box, and it deletes itself.
    new ClearChatHistoryResponseHandler(m_request, requestWatcher, viewContext());
}

} // namespace room_actions_impl
