/*
 * Connects each profile action's trigger to its own popup: create and rename open dialogs, delete
 * opens a confirmation box. They differ in how they find the widget to open over, so the parent
 * given to an action matters.
 */
#include "impl/ProfileActions.h"

#include "impl/DeleteProfileConfirmationBox.h"
#include "impl/Msg.h"
#include "impl/ProfileDialogs.h"

#include "glyphs/Glyphs.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>
#include <QWidget>

namespace profile_manager_impl {

CreateProfileAction::CreateProfileAction(ProfileManagerNeeds *needs, QObject *parent)
    : MAction(Glyphs::squarePlus(), CreateProfileDialog::actionText(), parent)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, &CreateProfileAction::onTriggered);
}

void CreateProfileAction::onTriggered()
{
    QWidget *host = nullptr;
    // The nearest widget may be several levels up, for example when the action belongs to a plain
    // QObject inside a window. If there is none, host stays null.
    for (QObject *object = parent(); object; object = object->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            host = widget->window();
            break;
        }
    }
    CreateProfileDialog::popup(m_needs, host);
}

RenameProfileAction::RenameProfileAction(const QString &profileName, ProfileManagerNeeds *needs, QObject *parent)
    : MAction(Glyphs::edit(), RenameProfileDialog::actionText(), parent)
    , m_profileName(profileName)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, &RenameProfileAction::onTriggered);
}

void RenameProfileAction::onTriggered()
{
    RenameProfileDialog::popup(m_profileName, m_needs, WidgetUtil::findWindow(this));
}

DeleteProfileAction::DeleteProfileAction(const QString &profileName, QObject *parent)
    : MAction(Glyphs::trashCan(), Msg::delete_profile(), parent)
    , m_profileName(profileName)
{
    connect(this, &QAction::triggered, this, &DeleteProfileAction::onTriggered);
}

void DeleteProfileAction::onTriggered()
{
    // Only the direct parent counts here, unlike in CreateProfileAction, because the box becomes
    // its child.
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (!parentWidget) {
        qCritical() << "QWidget type parent expected";
        return;
    }
    auto *box = new DeleteProfileConfirmationBox(m_profileName, parentWidget);
    box->popup();
}

} // namespace profile_manager_impl
