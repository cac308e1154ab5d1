/*
 * Holds just the base constructor; hosts supply the answers by subclassing.
 */
#include "MediaPlayerNeeds.h"

MediaPlayerNeeds::MediaPlayerNeeds(QObject *parent)
    : QObject(parent)
{
}
