/*
 * Passes the parent to QObject; completing is left to subclasses.
 */
#include "TextCompleter.h"

TextCompleter::TextCompleter(QObject *parent)
    : QObject(parent)
{
}
