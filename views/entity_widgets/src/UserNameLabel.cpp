/*
 * Hands the base label a captureless lambda that picks the user name.
 */
#include "UserNameLabel.h"

#include "User.h"

UserNameLabel::UserNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : UserFieldLabel(userId, viewContext, [](const User &user) { return user.userName(); }, parent)
{
}
