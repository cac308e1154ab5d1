/*
 * Gives the abstract interface its constructor and an out-of-line destructor.
 */
#include "NetworkNeeds.h"

NetworkNeeds::NetworkNeeds(QObject *parent)
    : QObject(parent)
{
}

NetworkNeeds::~NetworkNeeds() = default;
