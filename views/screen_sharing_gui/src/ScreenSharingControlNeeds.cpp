/*
 * Gives the abstract host interface its out-of-line constructor and destructor.
 */
#include "ScreenSharingControlNeeds.h"

ScreenSharingControlNeeds::ScreenSharingControlNeeds(QObject *parent)
    : QObject(parent)
{
}

ScreenSharingControlNeeds::~ScreenSharingControlNeeds() = default;
