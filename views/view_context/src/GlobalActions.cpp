/*
 * Keeps the constructor and destructor of the abstract application-wide actions out of line.
 */
#include "GlobalActions.h"

GlobalActions::GlobalActions(QObject *parent)
    : QObject(parent)
{
}

GlobalActions::~GlobalActions() = default;
