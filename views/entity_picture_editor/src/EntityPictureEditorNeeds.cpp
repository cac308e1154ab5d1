/*
 * Leaves ownership to QObject: the parent passed in deletes this object.
 */
#include "EntityPictureEditorNeeds.h"

EntityPictureEditorNeeds::EntityPictureEditorNeeds(QObject *parent)
    : QObject(parent)
{
}
