/*
 * Gives each room one shared set of intercom actions per ViewContext. The set is stored as a named
 * child of the context, so instance() finds it again by name and needs no separate registry, and
 * the context deletes it along with its four actions.
 */
#include "impl/IntercomActions.h"

#include "ViewContext.h"
#include "impl/ListenInRoomAction.h"
#include "impl/StreamVideoToRoomAction.h"
#include "impl/TalkToRoomAction.h"
#include "impl/WatchVideoInRoomAction.h"
#include "prime/StringUtil.h"

namespace intercom_view_kit_impl {

IntercomActions::IntercomActions(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_listenInRoomAction(new ListenInRoomAction(roomId, viewContext, this))
    , m_talkToRoomAction(new TalkToRoomAction(roomId, viewContext, this))
    , m_watchVideoInRoomAction(new WatchVideoInRoomAction(roomId, viewContext, this))
    , m_streamVideoToRoomAction(new StreamVideoToRoomAction(roomId, viewContext, this))
{
}

IntercomActions *IntercomActions::instance(qint64 roomId, ViewContext *viewContext)
{
    // The class part of the name is worked out once; the room id then tells the sets apart, so
    // room 42 looks for the prefix followed by "42".
    static const QString prefix = StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
        "static intercom_view_kit_impl::IntercomActions* intercom_view_kit_impl::IntercomActions::instance(qint64, "
        "ViewContext*)"));
    const QString name = prefix + QString::number(roomId);
    if (auto *found = viewContext->findChild<IntercomActions *>(name, Qt::FindDirectChildrenOnly))
        return found;
    auto *actions = new IntercomActions(roomId, viewContext, viewContext);
    // Without this name the next lookup would miss the set and create a second one for the same
    // room.
    actions->setObjectName(name);
    return actions;
}

} // namespace intercom_view_kit_impl
