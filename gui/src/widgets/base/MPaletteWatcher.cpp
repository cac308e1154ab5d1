/*
 * Applies a palette's colours to a widget once at construction and again on each change signal.
 * The palette is looked up through the widget each time, so it must be attached before it is
 * applied.
 */
#include "widgets/base/MPaletteWatcher.h"

#include "palette/MPalette.h"
#include "widgets/window/WidgetUtil.h"

#include <QEvent>
#include <QWidget>

MPaletteWatcher::MPaletteWatcher(MPalette *palette, QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
    palette->setInstanceOn(widget);
    connect(palette, &MPalette::changed, this, &MPaletteWatcher::applyMPalette);
    applyMPalette();
}

MPaletteWatcher::MPaletteWatcher(QWidget *widget)
    : MPaletteWatcher(MPalette::instance(widget), widget)
{
}

void MPaletteWatcher::applyMPalette()
{
    const MPalette *palette = MPalette::instance(m_widget);
    m_widget->setPalette(palette->qpalette());
    updateWindowFrameDarkMode();
    for (QWidget *child : m_widget->findChildren<QWidget *>())
        child->update();
}

void MPaletteWatcher::updateWindowFrameDarkMode()
{
    // There is no handle before the native window exists, nor for a plain child widget; the Show
    // event makes up for the first case.
    if (QWindow *window = m_widget->windowHandle())
        WidgetUtil::setWindowFrameDarkMode(window, MPalette::instance(m_widget)->isDark());
}

bool MPaletteWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Show)
        updateWindowFrameDarkMode();
    return false;
}
