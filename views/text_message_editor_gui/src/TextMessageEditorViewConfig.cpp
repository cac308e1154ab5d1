/*
 * Gives hosts the native context menu unless they override the default.
 */
#include "TextMessageEditorViewConfig.h"

TextMessageEditorViewConfig::TextMessageEditorViewConfig(QObject *parent)
    : QObject(parent)
{
}

bool TextMessageEditorViewConfig::isMMenuContextMenuEnabled() const
{
    return false;
}
