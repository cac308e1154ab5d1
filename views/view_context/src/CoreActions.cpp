/*
 * Keeps the constructor and destructor of the abstract per-profile actions out of line.
 */
#include "CoreActions.h"

CoreActions::CoreActions(QObject *parent)
    : QObject(parent)
{
}

CoreActions::~CoreActions() = default;
