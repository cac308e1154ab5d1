/*
 * Paints a found user from the shared cache, and painting is also what starts the fetch. The first
 * paint may get a null user and a null thumbnail and draws a placeholder; when usersUpdated names
 * this user, update() schedules another paint that reads the cache again.
 */
#include "impl/UserThumbnailWidget.h"

#include "PlaceholderDrawer.h"
#include "User.h"
#include "ViewUtil.h"
#include "ViewUtilResources.h"
#include "dpi/DpiInfo.h"
#include "impl/UserSearchCache.h"

#include <QPainter>

#include <cmath>

namespace find_user_widget_impl {

namespace {

constexpr int SizeInDip = 48;
constexpr int TagHeightInDip = 18;

} // namespace

UserThumbnailWidget::UserThumbnailWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    setFixedSize(DpiInfo(this).dipToLogicalSize(SizeInDip));
    connect(UserSearchCache::instance(viewContext), &UserSearchCache::usersUpdated, this,
            &UserThumbnailWidget::onUsersUpdated);
}

void UserThumbnailWidget::onUsersUpdated(const QList<qint64> &userIds)
{
    if (userIds.contains(m_userId))
        update();
}

void UserThumbnailWidget::paintEvent(QPaintEvent *)
{
    UserSearchCache *cache = UserSearchCache::instance(m_viewContext);
    const User user = cache->findUserByUserId(m_userId);
    const QImage thumbnail = cache->findUserThumbnailByUserId(m_userId);
    const double ratio = devicePixelRatioF();
    // The picture is built in device pixels and then tagged with the ratio, so it stays sharp: a
    // width of 48 at ratio 1.5 gives 72 pixels, drawn over 48 logical ones.
    const QSize size(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    QImage image = PlaceholderDrawer::draw(thumbnail.isNull() ? user.displayName() : QString(), size, thumbnail);
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, image);

    const DpiInfo dpi(this);
    auto drawTag = [&](const SvgIcon &icon, bool bottom) {
        const QImage tag = ViewUtil::drawIconTag(TagHeightInDip, icon, dpi);
        const double tagRatio = tag.devicePixelRatio();
        // The tag's width counts device pixels, so it is divided by the tag's own ratio before it
        // is aligned to the right edge.
        const int x = width() - int(std::lround(tag.width() / tagRatio));
        const int y = bottom ? height() - int(std::lround(tag.height() / tagRatio)) : 0;
        painter.drawImage(x, y, tag);
    };
    if (user.isAdmin())
        drawTag(ViewUtilResources::global().adminTagIcon, false);
    // A user who has not arrived yet has no status to show, hence the null test.
    if (!user.isNull() && user.status() != UserStatus::Active)
        drawTag(ViewUtilResources::global().userStatusIcon(user.status()), true);
}

} // namespace find_user_widget_impl
