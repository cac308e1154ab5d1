/*
 * Keeps the constructor and destructor of the abstract menu interface out of line.
 */
#include "MenuMaker.h"

MenuMaker::MenuMaker(QObject *parent)
    : QObject(parent)
{
}

MenuMaker::~MenuMaker() = default;
