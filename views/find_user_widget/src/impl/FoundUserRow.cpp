/*
 * Lays out one user as two lines of names, which take the spare width, followed by a button for
 * each action at the right.
 */
#include "impl/FoundUserRow.h"

#include "User.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace find_user_widget_impl {

namespace {

constexpr int SpacingInDip = 4;

} // namespace

// The user is only read during construction; of it the row keeps the id alone and does not follow
// later changes.
FoundUserRow::FoundUserRow(const User &user, const QList<QAction *> &actions, QWidget *parent)
    : QWidget(parent)
    , m_userId(user.userId())
    , m_actions(actions)
{
    auto *displayName = new MLabel(user.displayName(), this);
    displayName->setTextElidingEnabled(true);
    auto *userName = new MLabel(user.userName(), this);
    userName->setTextElidingEnabled(true);
    auto *names = new QVBoxLayout();
    names->setSpacing(0);
    names->addWidget(displayName);
    names->addWidget(userName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(SpacingInDip));
    layout->addLayout(names, 1);
    for (QAction *action : actions) {
        auto *button = new MButton(this);
        // The button becomes the owner, so the pointers kept in m_actions stay valid only as long
        // as the buttons do.
        action->setParent(button);
        button->setAction(action, true);
        button->setStyle(MButtonStyleRound::global());
        layout->addWidget(button, 0, Qt::AlignRight);
    }
}

} // namespace find_user_widget_impl
