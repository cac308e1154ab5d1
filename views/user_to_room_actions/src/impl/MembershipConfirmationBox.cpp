/*
 * Sets up a confirmation box for rich text and ties it to its room's accent.
 */
#include "impl/MembershipConfirmationBox.h"

#include "EntityAccents.h"

#include <QLabel>

namespace user_to_room_actions_impl {

MembershipConfirmationBox::MembershipConfirmationBox(qint64 roomId, const QString &title, const QString &richText,
                                                     const PermissionWatcher *permissionWatcher,
                                                     ViewContext *viewContext)
    : InteractiveConfirmationBox(title, richText, permissionWatcher, viewContext)
{
    // QLabel by default guesses the format from the text; fixing it makes sure escaped names are
    // decoded and tags applied.
    body()->textLabel()->setTextFormat(Qt::RichText);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

} // namespace user_to_room_actions_impl
