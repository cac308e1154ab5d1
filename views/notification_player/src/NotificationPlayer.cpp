/*
 * Hands both static calls to the implementation class, so callers need only the public header
 * while every working part stays in the impl directory.
 */
#include "NotificationPlayer.h"

#include "impl/NotificationPlayerImpl.h"

NotificationPlayer::NotificationPlayer(QObject *parent)
    : QObject(parent)
{
}

NotificationPlayer *NotificationPlayer::instance(ViewContext *viewContext)
{
    return notification_player_impl::NotificationPlayerImpl::instance(viewContext);
}

OptionsPage *NotificationPlayer::createOptionsPage(OptionsWidget *optionsWidget)
{
    return notification_player_impl::NotificationPlayerImpl::createOptionsPage(optionsWidget);
}
