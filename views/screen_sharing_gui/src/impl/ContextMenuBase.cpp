/*
 * Sets up a translucent popup list and opens it at the mouse pointer. popup() takes its size from
 * sizeHint(), caps it and shifts the rectangle into the screen's available area. The size depends
 * on the items present at that moment, so they must be added before popup() is called.
 */
#include "impl/ContextMenuBase.h"

#include "impl/ContextMenuRoundedCornersEffect.h"
#include "impl/ScreenSharingControlImpl.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/pile/PileWidgetItem.h"

#include <QCursor>
#include <QScreen>

namespace screen_sharing_gui_impl {

ContextMenuBase::ContextMenuBase(ScreenSharingControlImpl *control)
    : PileWidget(control)
    , m_control(control)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Without translucency the corners outside the rounded box would be painted opaque.
    setAttribute(Qt::WA_TranslucentBackground);
    new MPaletteWatcher(MPalette::global(), this);
    FontUtil::stepFontSize(1, this);
    setGraphicsEffect(new ContextMenuRoundedCornersEffect(this));
    viewport()->setContentsMargins(DpiInfo(this).dipToLogicalMargins(0, 4, 0, 4));
    connect(control, &QObject::destroyed, this, &QWidget::close);
}

ScreenSharingControlNeeds *ContextMenuBase::needs() const
{
    return m_control->needs();
}

QSize ContextMenuBase::sizeHint() const
{
    const DpiInfo dpiInfo(this);
    if (itemCount() == 0)
        return dpiInfo.dipToLogicalSize(64, 32);
    const QMargins contents = viewport()->contentsMargins();
    const QMargins margins = viewportMargins();
    const int itemWidth = dpiInfo.dipToLogicalX(240);
    const int width = itemWidth + contents.left() + contents.right() + margins.left() + margins.right();
    // The first item's height stands for all, so items are taken to be equally high: three of 30
    // with vertical contents margins of 4 each give 98, plus the viewport margins.
    const int height = itemAt(0)->heightForWidth(itemWidth) * itemCount() + contents.top() + contents.bottom()
                       + margins.top() + margins.bottom();
    return QSize(width, height);
}

void ContextMenuBase::popup()
{
    QScreen *screen = m_control->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize hint = sizeHint();
    QRect rect(QCursor::pos(), QSize(qMin(hint.width(), available.width() / 3),
                                     qMin(hint.height(), available.height() / 2)));
    // On the 1024x768 fallback, a menu 98 high opened at y 700 would end at 797; it is moved up to
    // start at 670 and end at 767.
    if (rect.bottom() > available.bottom())
        rect.moveBottom(available.bottom());
    if (rect.right() > available.right())
        rect.moveRight(available.right());
    setGeometry(rect);
    show();
    // Repeated so that the rectangle still holds if showing the window altered it.
    setGeometry(rect);
}

} // namespace screen_sharing_gui_impl
