/*
 * Builds the tile that stands for one user in the grid. The constructor lays out the picture on
 * the left and the two name labels beside it, and hangs a click watcher on the whole tile. The
 * labels, picture and badges are built from the same user id and view context, so the tile itself
 * keeps no copy of the user's data. A search phrase set later goes to both labels.
 */
#include "impl/manage_users/UserTableItemWidget.h"

#include "AdminRoleIndicatorWidget.h"
#include "EntityAccents.h"
#include "EntityType.h"
#include "MenuMaker.h"
#include "StaticUserPictureWidget.h"
#include "UserDisplayNameLabel.h"
#include "UserNameLabel.h"
#include "UserPresenceIndicatorWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int MinimumWidthInDip = 180;
constexpr int LeftMarginInDip = 4;
constexpr int SpacingInDip = 8;
constexpr int LabelSpacingInDip = 2;
constexpr int PictureSizeInDip = 64;
constexpr int PictureMarginInDip = 8;
constexpr int BadgeMarginInDip = 4;

} // namespace

UserTableItemWidget::UserTableItemWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_displayNameLabel(new UserDisplayNameLabel(userId, viewContext, this))
    , m_userNameLabel(new UserNameLabel(userId, viewContext, this))
{
    // The view context is kept as a plain pointer and read again at click time, so it must outlive
    // the tile.
    const DpiInfo dpi(this);
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    // The menu maker is looked up on each click; while there is none, the click does nothing.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] {
        if (MenuMaker *menuMaker = m_viewContext->menuMaker())
            menuMaker->popupUserMenuPane(m_userId);
    });
    connect(watcher, &MouseClickWatcher::mouseRightButtonClicked, this, [this] {
        if (MenuMaker *menuMaker = m_viewContext->menuMaker())
            menuMaker->popupUserContextMenu(m_userId);
    });
    // Holds until the row fixes the tile's width, since setFixedWidth replaces both the minimum
    // and the maximum.
    setMinimumWidth(dpi.dipToLogicalX(MinimumWidthInDip));

    auto *labels = new QVBoxLayout;
    labels->setAlignment(Qt::AlignTop);
    labels->setSpacing(dpi.dipToLogicalY(LabelSpacingInDip));
    // This stretch and the one after the labels share the spare height, which centres the two
    // names vertically.
    labels->addStretch();
    labels->addWidget(m_displayNameLabel);
    labels->addWidget(m_userNameLabel);
    labels->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(dpi.dipToLogicalX(LeftMarginInDip), 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalX(SpacingInDip));
    layout->addWidget(createUserPictureWidget());
    layout->addLayout(labels);

    EntityAccents::instance(viewContext)->registerAccentedWidget(EntityType::User, userId, this);
}

void UserTableItemWidget::setTextHighlight(const QString &phrase)
{
    m_displayNameLabel->setTextHighlight(phrase, Qt::CaseInsensitive);
    m_userNameLabel->setTextHighlight(phrase, Qt::CaseInsensitive);
}

StaticUserPictureWidget *UserTableItemWidget::createUserPictureWidget()
{
    const DpiInfo dpi(this);
    auto *picture = new StaticUserPictureWidget(m_userId, m_viewContext, this);
    // One margin for four sides: 64 dip less 8 on either side leaves 48 dip for the image.
    const int margin = dpi.dipToLogicalX(PictureMarginInDip);
    picture->setImageMargins(QMargins(margin, margin, margin, margin));
    picture->setFixedSize(dpi.dipToLogical(QSize(PictureSizeInDip, PictureSizeInDip)));
    // The badges lie in a layout on the picture itself, right-aligned; the stretch between them
    // pushes the role badge to the top and the presence badge to the bottom.
    auto *badges = new QVBoxLayout(picture);
    const int badgeMargin = dpi.dipToLogicalX(BadgeMarginInDip);
    badges->setContentsMargins(badgeMargin, badgeMargin, badgeMargin, badgeMargin);
    badges->setAlignment(Qt::AlignRight);
    badges->addWidget(new AdminRoleIndicatorWidget(m_userId, m_viewContext, picture));
    badges->addStretch();
    badges->addWidget(new UserPresenceIndicatorWidget(m_userId, m_viewContext, picture));
    return picture;
}

} // namespace user_actions_impl
