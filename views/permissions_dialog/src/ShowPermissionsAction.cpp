/*
 * Describes a permission scope as a user id and a room id, with -1 standing for all users or for
 * the global scope, and passes the pair to PermissionsDialog::popup() when triggered. The
 * constructor is private, so callers go through the four factories, which differ only in which ids
 * they set to -1.
 */
#include "ShowPermissionsAction.h"

#include "glyphs/Glyphs.h"
#include "impl/PermissionsDialog.h"

using permissions_dialog_impl::PermissionsDialog;

ShowPermissionsAction::ShowPermissionsAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::permission(), PermissionsDialog::titleText(), viewContext, parent),
      m_userId(userId),
      m_roomId(roomId)
{
}

// Both ids are -1: no single user and no single room.
ShowPermissionsAction *ShowPermissionsAction::createForCommonToAllInGlobalScope(ViewContext *viewContext,
                                                                                QObject *parent)
{
    return new ShowPermissionsAction(-1, -1, viewContext, parent);
}

ShowPermissionsAction *ShowPermissionsAction::createForIndividualInGlobalScope(qint64 userId, ViewContext *viewContext,
                                                                               QObject *parent)
{
    return new ShowPermissionsAction(userId, -1, viewContext, parent);
}

ShowPermissionsAction *ShowPermissionsAction::createForCommonToAllInSpecificPublicRoom(qint64 roomId,
                                                                                       ViewContext *viewContext,
                                                                                       QObject *parent)
{
    return new ShowPermissionsAction(-1, roomId, viewContext, parent);
}

// The ids are not checked. A userId of -1 with room 5 would give the same pair as the common scope
// of room 5, so callers must pass real ids.
ShowPermissionsAction *ShowPermissionsAction::createForIndividualInSpecificPublicRoom(qint64 userId, qint64 roomId,
                                                                                      ViewContext *viewContext,
                                                                                      QObject *parent)
{
    return new ShowPermissionsAction(userId, roomId, viewContext, parent);
}

// The ids are fixed at construction, so triggering the action again opens the same scope.
void ShowPermissionsAction::onTriggered()
{
    PermissionsDialog::popup(m_userId, m_roomId, viewContext());
}
