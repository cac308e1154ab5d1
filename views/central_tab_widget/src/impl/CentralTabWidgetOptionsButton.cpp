/*
 * Keeps the three-dot button at the end of the tab bar's last tab and opens the profiles menu on a
 * click. No layout places the button: it watches the bar's events and moves itself each time the
 * bar is about to paint, so it follows inserted, removed and resized tabs.
 */
#include "impl/CentralTabWidgetOptionsButton.h"

#include "impl/CentralTabWidgetContextMenu.h"
#include "impl/MainWindowTabBar.h"

#include "glyphs/Glyphs.h"
#include "widgets/button/MButtonStyle.h"

#include <QEvent>

namespace central_tab_widget_impl {

CentralTabWidgetOptionsButton::CentralTabWidgetOptionsButton(MainWindowTabBar *tabBar)
    : MButton(Glyphs::threeDotMenu(), tabBar)
    , m_mainWindowTabBar(tabBar)
{
    setStyle(MButtonStyleLight::global());
    tabBar->installEventFilter(this);
    connect(this, &QAbstractButton::clicked, this, &CentralTabWidgetOptionsButton::onClicked);
}

void CentralTabWidgetOptionsButton::onClicked()
{
    (new CentralTabWidgetContextMenu(m_mainWindowTabBar->tabWidget()))->popupIn(m_mainWindowTabBar->window());
}

bool CentralTabWidgetOptionsButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_mainWindowTabBar) {
        qCritical().noquote() << "m_mainWindowTabBar expected;";
        return false;
    }
    if (event->type() == QEvent::Paint)
        adjustGeometry();
    // False passes the event on to the bar; the filter only observes.
    return false;
}

void CentralTabWidgetOptionsButton::adjustGeometry()
{
    const int count = m_mainWindowTabBar->count();
    if (count == 0) {
        // Without tabs there is no rectangle to align to, so the button sits half its width from
        // the left edge.
        move(width() / 2, (m_mainWindowTabBar->height() - height()) / 2);
        return;
    }
    const QRect r = m_mainWindowTabBar->tabRect(count - 1);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: a tab over x 0 to 99
    // and a button 24 wide give 76, and the button covers 76 to 99.
    move(r.right() - width() + 1, (r.height() - height()) / 2);
}

} // namespace central_tab_widget_impl
