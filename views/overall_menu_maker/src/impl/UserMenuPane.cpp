/*
 * Shows a user's picture and name above a grid of actions in a popup, without reference to a room.
 * The constructor puts picture and tool bar together and watches the user; createToolBar() shares
 * its entries with UserContextMenu. When the user goes, the pane deletes itself, and the
 * connection made in popup() then removes the menu around it.
 */
#include "impl/UserMenuPane.h"

#include "Engine.h"
#include "EntityAccents.h"
#include "Model.h"
#include "UserEngine.h"
#include "UserPictureWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "impl/MenuPaneToolBar.h"
#include "impl/Msg.h"
#include "impl/UserContextMenu.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QBoxLayout>

namespace overall_menu_maker_impl {

MMenu *UserMenuPane::popup(qint64 userId, ViewContext *viewContext)
{
    auto *menu = new MMenu(viewContext->parentForPopupBox());
    auto *pane = new UserMenuPane(userId, viewContext);
    menu->addWidget(pane);
    // The pane only ever deletes itself, so the surrounding menu has to follow its destruction.
    QObject::connect(pane, &QObject::destroyed, menu, &QObject::deleteLater);
    menu->setCenterAligned(true);
    menu->PopupBox::popup();
    return menu;
}

UserMenuPane::UserMenuPane(qint64 userId, ViewContext *viewContext)
    : AbstractMenuPane(nullptr)
{
    auto *picture = new UserPictureWidget(userId, -1, viewContext, this);
    UserPictureOptions options = picture->userPictureOptions();
    options.m_isUserDisplayNameVisible = true;
    picture->setUserPictureOptions(options);
    m_toolBar = createToolBar(userId, viewContext);
    m_toolBar->setContentsMargins(DpiInfo(this).dipToLogical(QMargins(8, 8, 8, 8)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture, 1);
    layout->addWidget(m_toolBar, 0);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::User, userId, this);

    Engine *engine = viewContext->model()->engine();
    auto *watcher = new UserWatcher(userId, engine, this);
    connect(watcher, &UserWatcher::userDeleted, this, &QObject::deleteLater);
    // A user being deleted still exists for a while, and userDeleted has not fired yet. The status
    // is therefore read from the engine on each update, and the pane goes as soon as deletion is
    // in progress.
    connect(watcher, &UserWatcher::userUpdated, this, [this, engine, userId] {
        if (engine->userEngine()->findUserByUserId(userId).status() == UserStatus::DeletionInProgress)
            deleteLater();
    });
}

MenuPaneToolBar *UserMenuPane::createToolBar(qint64 userId, ViewContext *viewContext)
{
    auto *toolBar = new MenuPaneToolBar(this);
    toolBar->addActions(UserContextMenu::determineActions(userId, viewContext, toolBar));
    // U+2026 is a single ellipsis character, so the English text is "More" plus one character, not
    // three full stops.
    auto *more = new MAction(Glyphs::threeDotMenu(), Msg::more() + QChar(0x2026), toolBar);
    QObject::connect(more, &QAction::triggered, toolBar,
                     [userId, viewContext] { UserContextMenu::popup(userId, viewContext); });
    toolBar->addAction(more);
    return toolBar;
}

} // namespace overall_menu_maker_impl
