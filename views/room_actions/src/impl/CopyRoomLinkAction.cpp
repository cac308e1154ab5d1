/*
 * Makes a link from the room id and replaces the clipboard's text with it when triggered; the
 * constructor sets no permission watcher.
 */
#include "impl/CopyRoomLinkAction.h"

#include "impl/Msg.h"

#include "glyphs/Glyphs.h"

#include <QClipboard>
#include <QGuiApplication>

namespace room_actions_impl {

CopyRoomLinkAction::CopyRoomLinkAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::copyHyperlink(), Msg::copyRoomLink(), viewContext, parent)
    , m_roomId(roomId)
{
}

QString CopyRoomLinkAction::roomLink(qint64 roomId)
{
    // The three slashes leave the host part empty, so "room" and the id both belong to the path.
    return QStringLiteral("ombrix:///room/%1").arg(roomId);
}

void CopyRoomLinkAction::onTriggered()
{
    QGuiApplication::clipboard()->setText(roomLink(m_roomId), QClipboard::Clipboard);
}

} // namespace room_actions_impl
