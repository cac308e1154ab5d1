/*
 * Draws the picture of the user that the subclass's user() names. The image is asked of the shared
 * cache on each paint and not stored here, so a change signal from the cache only has to request a
 * repaint.
 */
#include "impl/column_rack/sticky_note_widget/AbstractUserWidget.h"

#include "UserPictureCache.h"
#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"

namespace task_board_view_impl {

AbstractUserWidget::AbstractUserWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setFixedSize(DpiInfo(this).dipToLogical(QSize(20, 20)));
    connect(UserPictureCache::instance(viewContext), &UserPictureCache::userPictureChanged, this,
            [this](qint64 userId) {
                // user() is pure virtual in this class, so it is called from this handler and from
                // painting, never directly in the constructor.
                if (userId == user().userId())
                    update();
            });
}

void AbstractUserWidget::paintEvent(QPaintEvent *)
{
    const QImage &image = UserPictureCache::instance(m_viewContext)
                              ->userPicture(user().userId(), size(), 5.0, devicePixelRatioF(), QColor());
    PainterUtil::drawImageInCenter(image, this);
}

} // namespace task_board_view_impl
