/*
 * Shows popup boxes over a host window and paints the sections inside them. A box registers itself
 * in a shared list for its whole life, and the visible ones report their screen areas from it.
 * popup() picks the host and popupIn() builds the overlay and the scroll area; until then the box
 * has no scroll area and resizing to contents does nothing. Sections fill themselves as plain
 * rectangles and leave rounding and outline to their graphics effect.
 */
#include "widgets/popup_box/PopupBox.h"

#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/popup_box/PopupBoxSection.h"
#include "widgets/popup_box/impl/RoundedPopupBoxGraphicsEffect.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPaintEvent>

namespace popup_box_impl {

// Translucent, so the outline tints whatever lies beneath it. The palette is asked on each call,
// so a switch between dark and light shows at the next draw.
QColor RoundedPopupBoxGraphicsEffect::borderColor() const
{
    return MPalette::instance(target())->isDark() ? QColor(255, 255, 255, 96) : QColor(0, 0, 0, 128);
}

} // namespace popup_box_impl

PopupBoxSection::PopupBoxSection(QWidget *parent)
    : QWidget(parent)
{
    new MPaletteWatcher(this);
    // Not leaked: the effect installs itself on the section through setGraphicsEffect, which takes
    // ownership.
    new popup_box_impl::RoundedPopupBoxGraphicsEffect(this);
}

QColor PopupBoxSection::backgroundColor(const QWidget *widget)
{
    const MPalette *palette = MPalette::instance(widget);
    return palette->isDark() ? palette->bg(3) : palette->bg(0);
}

void PopupBoxSection::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = backgroundColor(this);
    // Fills only the exposed rectangles, corners included; the effect's mask cuts those round
    // afterwards.
    for (const QRect &r : event->region())
        painter.fillRect(r, background);
}

namespace {

// Every box alive, for the screen areas of the open ones; GUI thread only.
QList<PopupBox *> &liveBoxes()
{
    static QList<PopupBox *> boxes;
    return boxes;
}

} // namespace

PopupBox::PopupBox(QWidget *parent)
    : QWidget(parent)
{
    new MPaletteWatcher(this);
    liveBoxes().append(this);
}

PopupBox::~PopupBox()
{
    // Must pair with the append in the constructor, or openBoxScreenRects would follow a dangling
    // pointer.
    liveBoxes().removeOne(this);
}

QList<QRect> PopupBox::openBoxScreenRects()
{
    QList<QRect> rects;
    for (const PopupBox *box : std::as_const(liveBoxes())) {
        if (!box->isVisible())
            continue;
        // Popped up, the box shows through its scroll area.
        const QWidget *shown = box->m_scrollArea ? box->m_scrollArea : box;
        rects.append(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()));
    }
    return rects;
}

void PopupBox::setResizeToContents(bool resize)
{
    m_resizeToContents = resize;
    resizeToContentsIfNeeded();
}

void PopupBox::resizeToContentsIfNeeded()
{
    // updateGeometry tells the parent's layout that the area's size hint may have changed; the
    // area is not resized here directly.
    if (m_resizeToContents && m_scrollArea)
        m_scrollArea->updateGeometry();
}

void PopupBox::popup()
{
    QWidget *host = window();
    // A box without a parent is its own window and cannot host itself.
    if (host == this)
        host = QApplication::activeWindow();
    if (!host) {
        qCritical() << "No activeWindow found";
        // The box is given up when there is no host, so a caller must not keep its pointer after
        // popup().
        deleteLater();
        return;
    }
    popupIn(host);
}

void PopupBox::popupIn(QWidget *host)
{
    auto *overlay = new OverlayWidget(host);
    auto *area = new MScrollArea(this, overlay);
    m_scrollArea = area;
    QPalette viewportPalette = area->viewport()->palette();
    viewportPalette.setBrush(QPalette::Window, QBrush(Qt::transparent));
    area->viewport()->setPalette(viewportPalette);
    // The alignment is read only here, so setCenterAligned has to come before the popup. A centred
    // box passes a null point instead of the cursor's place.
    const QPoint pos = m_centerAligned ? QPoint() : overlay->mapFromGlobal(QCursor::pos());
    overlay->setHostedWidget(area, pos);
    overlay->setCloseOnClickOnDimmedArea(true);
    overlay->setMaximizePolicy(OverlayWidget::NeverMaximize);
    setAutoFillBackground(false);
    // Ties the overlay's life to the box. Deferred, because destroyed is emitted from within the
    // box's own destruction.
    connect(this, &QObject::destroyed, overlay, &QObject::deleteLater);
    overlay->show();
}

bool PopupBox::event(QEvent *event)
{
    // Arrives when the layout inside the box needs to be redone, as when a row is added; the base
    // class still handles it.
    if (event->type() == QEvent::LayoutRequest)
        resizeToContentsIfNeeded();
    return QWidget::event(event);
}
