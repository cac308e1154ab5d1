/*
 * Defines the constructor and destructor of the abstract needs interface.
 */
#include "TextMessageWidgetNeeds.h"

TextMessageWidgetNeeds::TextMessageWidgetNeeds(QObject *parent)
    : QObject(parent)
{
}

TextMessageWidgetNeeds::~TextMessageWidgetNeeds() = default;
