/*
 * Hands the base label a captureless lambda that picks the display name from a user.
 */
#include "UserDisplayNameLabel.h"

#include "User.h"

UserDisplayNameLabel::UserDisplayNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : UserFieldLabel(userId, viewContext, [](const User &user) { return user.displayName(); }, parent)
{
}
