/*
 * Looks up a room's sharing action among the view context's children by object name and creates it
 * when absent, so callers for the same room and context share one action and its state.
 */
#include "ShareScreenAction.h"

#include "ViewContext.h"
#include "impl/ShareScreenActionImpl.h"
#include "prime/StringUtil.h"

ShareScreenAction::ShareScreenAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(viewContext, parent)
{
}

ShareScreenAction *ShareScreenAction::instance(qint64 roomId, ViewContext *viewContext)
{
    static const QString className = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("screen_sharer_impl::ShareScreenActionImpl::ShareScreenActionImpl(qint64, ViewContext*)"));
    // The room id is part of the key: room 7 gives the class name followed by [7].
    const QString name = className + QLatin1Char('[') + QString::number(roomId) + QLatin1Char(']');
    for (QObject *child : viewContext->children())
        if (child->objectName() == name)
            if (auto *action = qobject_cast<ShareScreenAction *>(child))
                return action;
    auto *action = new screen_sharer_impl::ShareScreenActionImpl(roomId, viewContext);
    // Without this name the next lookup would miss the action and create another.
    action->setObjectName(name);
    return action;
}
