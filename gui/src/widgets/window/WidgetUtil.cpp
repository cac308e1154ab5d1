/*
 * Collects stateless helpers that work directly on the widgets passed in. The geometry helpers
 * share one clamping routine, which fixes the size before the position, and convert between the
 * outer frame and the client area where the window's decoration matters. Others bring windows to
 * the front, draw a widget into a pixmap, walk the focus chain or measure a list's contents. Many
 * of them use the widget without a null check, so callers must pass a valid one unless a method
 * tests for it.
 */
#include "widgets/window/WidgetUtil.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <cmath>

bool WidgetUtil::isForegroundWindow(QWidget *widget)
{
    return widget && widget->window()->isActiveWindow();
}

void WidgetUtil::flashWindow(QWidget *)
{
}

void WidgetUtil::setWindowFrameDarkMode(QWindow *, bool)
{
}

bool WidgetUtil::removeWindowTabFromTaskBar(quint64)
{
    return true;
}

// Grows the rectangle to the minimum, caps it to the bounds, then moves it inside. Because the cap
// comes last, bounds smaller than the minimum win. With bounds 0,0 1000x800 and minimum 320x240, a
// 300x200 rectangle at 900,700 grows to 320x240 and moves to 680,560.
QRect WidgetUtil::adjustedGeometry(const QRect &rect, const QSize &minimumSize, const QRect &bounds)
{
    QRect r = rect;
    if (r.width() < minimumSize.width())
        r.setWidth(minimumSize.width());
    if (r.height() < minimumSize.height())
        r.setHeight(minimumSize.height());
    if (r.width() > bounds.width())
        r.setWidth(bounds.width());
    if (r.height() > bounds.height())
        r.setHeight(bounds.height());
    if (r.left() < bounds.left())
        r.moveLeft(bounds.left());
    if (r.top() < bounds.top())
        r.moveTop(bounds.top());
    // The width already fits, so moving the right edge in cannot push the left edge out again.
    if (r.right() > bounds.right())
        r.moveRight(bounds.right());
    if (r.bottom() > bounds.bottom())
        r.moveBottom(bounds.bottom());
    return r;
}

void WidgetUtil::translateGeometry(QWidget *widget, int dx, int dy)
{
    widget->setGeometry(widget->geometry().translated(dx, dy));
}

// Thickness of the window decoration on each side: a client area at 10,40 inside a frame at 8,10
// gives left 2 and top 30. Null and child widgets have no frame and give zero margins.
QMargins WidgetUtil::frameMargins(QWidget *widget)
{
    if (!widget || !widget->isWindow())
        return QMargins();
    const QRect g = widget->geometry();
    const QRect f = widget->frameGeometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// setGeometry() expects the client area, so the decoration is taken off first.
void WidgetUtil::setFrameGeometry(QWidget *widget, const QRect &frameRect)
{
    widget->setGeometry(frameRect.marginsRemoved(frameMargins(widget)));
}

void WidgetUtil::alignToCenter(QWidget *widget, const QRect &area)
{
    QRect g = widget->geometry();
    g.moveCenter(area.center());
    widget->setGeometry(g);
    // The frame and screen are read after the move, since centring may have put the window on
    // another screen. Passing the frame's own size as the minimum leaves only the cap and the
    // shift in effect.
    const QRect frame = widget->frameGeometry();
    QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    setFrameGeometry(widget, adjustedGeometry(frame, frame.size(), screen->availableGeometry()));
}

void WidgetUtil::alignToCenter(QWidget *widget)
{
    alignToCenter(widget, QGuiApplication::primaryScreen()->geometry());
}

void WidgetUtil::alignToCenter(QWidget *widget, const QWidget *other)
{
    alignToCenter(widget, other->geometry());
}

Qt::WindowFlags WidgetUtil::defaultDialogWindowFlags()
{
    // CustomizeWindowHint switches off the default decorations, so just the title, system menu and
    // close button are requested.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

// Sets the font on the items present now; fitToContentSizeHint() reads the same role when
// measuring.
void WidgetUtil::setFontForAllItems(QListWidget *list, const QFont &font)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setData(Qt::FontRole, font);
}

void WidgetUtil::showRaiseActivate(QWidget *widget)
{
    widget->show();
    widget->raise();
    widget->activateWindow();
    // show() does not undo minimizing, so that flag is cleared here while others, such as
    // maximized, are kept.
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

void WidgetUtil::toggleShowHide(QWidget *widget)
{
    // A minimized window does not count as hidden, hence the second test.
    if (widget->isHidden() || widget->isMinimized())
        showRaiseActivate(widget);
    else
        widget->hide();
}

QPixmap WidgetUtil::render(QWidget *widget)
{
    if (!widget)
        return QPixmap();
    const double ratio = widget->devicePixelRatioF();
    // The pixmap is sized in device pixels: 101 logical pixels at ratio 1.5 give 152. Setting the
    // ratio before drawing lets render() go on working in logical coordinates.
    QPixmap pixmap(static_cast<int>(std::round(widget->width() * ratio)),
                   static_cast<int>(std::round(widget->height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return pixmap;
}

namespace {

bool isFocusCandidate(QWidget *w)
{
    return w->focusPolicy() != Qt::NoFocus && w->isVisible() && w->isEnabled();
}

} // namespace

// Returns the nearest usable widget in the given direction, or null; the starting widget itself is
// never returned. The walk ends at the first widget outside the container, so it relies on the
// container's descendants being adjacent in the focus chain.
QWidget *WidgetUtil::nextFocusWidget(QWidget *container, QWidget *from, bool forward, bool wrap)
{
    if (!from)
        from = container->focusWidget() ? container->focusWidget() : container;
    auto step = [](QWidget *w, bool fwd) { return fwd ? w->nextInFocusChain() : w->previousInFocusChain(); };
    // isAncestorOf counts the container itself; only its descendants belong to it.
    auto inside = [container](QWidget *w) { return w != container && container->isAncestorOf(w); };
    for (QWidget *w = step(from, forward); w && w != from && inside(w); w = step(w, forward)) {
        if (isFocusCandidate(w))
            return w;
    }
    if (!wrap)
        return nullptr;
    // Wrapping walks the opposite way and keeps the last usable widget, which is the far end of
    // the container. With A, B, C and a forward step from C, it passes B, then A, and returns A.
    QWidget *candidate = nullptr;
    for (QWidget *w = step(from, !forward); w && w != from && inside(w); w = step(w, !forward)) {
        if (isFocusCandidate(w))
            candidate = w;
    }
    return candidate;
}

// Climbs from the object itself through its parents, so non-widget objects owned by a widget also
// find their window.
QWidget *WidgetUtil::findWindow(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    }
    return nullptr;
}

QSize WidgetUtil::fitToContentSizeHint(const QListWidget *list)
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        const QList<QSize> sizes = item->icon().availableSizes();
        const int iconWidth = sizes.isEmpty() ? 0 : sizes.first().width();
        const QVariant fontData = item->data(Qt::FontRole);
        const QFont font = fontData.isValid() ? fontData.value<QFont>() : QFont();
        const QFontMetrics metrics(font);
        // Room for a vertical scroll bar, the text, the icon and four average characters of
        // padding; the widest row decides.
        const int wanted = list->verticalScrollBar()->sizeHint().width() + metrics.horizontalAdvance(item->text())
                           + iconWidth + 4 * metrics.averageCharWidth();
        width = std::max(width, wanted);
        height += list->sizeHintForRow(i);
    }
    // Added only when there are rows, so that an empty list still falls back to its present height
    // below.
    if (height > 0)
        height += list->horizontalScrollBar()->sizeHint().height();
    return QSize(width > 0 ? width : list->width(), height > 0 ? height : list->height());
}

void WidgetUtil::fitToDesktop(QWidget *window)
{
    if (!window || !window->isWindow()) {
        qCritical("The targetWindow is not an independent window");
        return;
    }
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QRect g = window->geometry();
    g.setWidth(std::min(g.width(), s.width()));
    g.setHeight(std::min(g.height(), s.height()));
    if (g.left() < s.left())
        g.moveLeft(s.left());
    if (g.top() < s.top())
        g.moveTop(s.top());
    if (g.right() > s.right())
        g.moveRight(s.right());
    if (g.bottom() > s.bottom())
        g.moveBottom(s.bottom());
    window->setGeometry(g);
}

void WidgetUtil::purgeModalWidgetStack(QWidget *widget)
{
    // findChildren() returns a separate list, so closing a dialog does not disturb the loop.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (child->windowModality() != Qt::NonModal)
            child->close();
    }
}

QRect WidgetUtil::adjustedWindowGeometryToDesktopGeometry(int screenIndex, const QRect &geometry)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = screenIndex >= 0 && screenIndex < screens.size() ? screens.at(screenIndex)
                                                                        : QGuiApplication::primaryScreen();
    const QRect a = screen->availableGeometry();
    QRect r = geometry;
    // An empty or inverted rectangle is replaced by a centred one of three quarters of the screen:
    // on 1600x800 at 0,0 that is 1200x600 at 200,100.
    if (r.right() < r.left() || r.bottom() < r.top())
        r = QRect(a.left() + a.width() / 8, a.top() + a.height() / 8, a.width() * 3 / 4, a.height() * 3 / 4);
    return adjustedGeometry(r, QSize(320, 200), a);
}
