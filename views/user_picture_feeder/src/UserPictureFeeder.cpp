/*
 * Creates the concrete feeder and returns it as the abstract class, so callers compile without the
 * implementation's header.
 */
#include "UserPictureFeeder.h"

#include "impl/UserPictureFeederImpl.h"

UserPictureFeeder *UserPictureFeeder::createImpl(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                 QWidget *widget, QObject *parent)
{
    return new user_picture_feeder_impl::UserPictureFeederImpl(userId, roomId, viewContext, widget, parent);
}
