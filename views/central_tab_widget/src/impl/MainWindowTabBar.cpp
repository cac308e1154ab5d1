/*
 * A tab bar that reserves width in its tabs and paints the profiles' indicator images into it.
 * tabSizeHint() adds the room, and for the last tab also the options button's width, which
 * initStyleOption() and tabGeometry() take off again so that tab and image end left of the button.
 * These three must agree on that width. tabInserted() subscribes to the indicators, whose updates
 * repaint the bar.
 */
#include "impl/MainWindowTabBar.h"

#include "impl/CentralTabWidgetOptionsButton.h"
#include "impl/MainWidgetTabIndicators.h"

#include "MainWidget.h"
#include "dpi/DpiInfo.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabWidget>

namespace central_tab_widget_impl {

namespace {
constexpr int IndicatorRoomDip = 16;
} // namespace

MainWindowTabBar::MainWindowTabBar(QTabWidget *tabWidget)
    : QTabBar(tabWidget)
    , m_tabWidget(tabWidget)
    , m_optionsButton(new CentralTabWidgetOptionsButton(this))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setDocumentMode(true);
    setMovable(true);
    setAutoHide(true);
    // Puts the button beneath the bar's other child widgets, such as the scroll buttons, so it
    // doesn't cover them.
    m_optionsButton->lower();
}

QRect MainWindowTabBar::tabGeometry(int index) const
{
    QRect rect = tabRect(index);
    // A last tab over x 0 to 199 with a button 24 wide ends at 175 here.
    if (index == count() - 1)
        rect.setRight(rect.right() - m_optionsButton->width());
    return rect;
}

QSize MainWindowTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(size.width() + DpiInfo(this).dipToLogicalX(IndicatorRoomDip));
    if (index == count() - 1)
        size.setWidth(size.width() + m_optionsButton->width());
    return size;
}

void MainWindowTabBar::initStyleOption(QStyleOptionTab *option, int tabIndex) const
{
    // The base class fills in the rectangle, so it has to run before the last tab is shortened.
    QTabBar::initStyleOption(option, tabIndex);
    if (tabIndex == count() - 1)
        option->rect.setRight(option->rect.right() - m_optionsButton->width());
}

void MainWindowTabBar::tabInserted(int index)
{
    if (auto *mainWidget = qobject_cast<MainWidget *>(m_tabWidget->widget(index))) {
        // A main widget whose tab is inserted again keeps its indicator object, so the unique
        // connection prevents a second repaint request per update.
        connect(MainWidgetTabIndicators::instance(mainWidget), &MainWidgetTabIndicators::updated, this,
                qOverload<>(&QWidget::update), Qt::UniqueConnection);
    }
    QTabBar::tabInserted(index);
}

void MainWindowTabBar::paintEvent(QPaintEvent *event)
{
    // The tabs are painted first, so the images end up on top of them.
    QTabBar::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        auto *mainWidget = qobject_cast<MainWidget *>(m_tabWidget->widget(i));
        // Pages that aren't main widgets, such as welcome widgets, have no indicators.
        if (!mainWidget)
            continue;
        const QImage &image = MainWidgetTabIndicators::instance(mainWidget)->image();
        // QImage::width() is in device pixels, so it is divided by the ratio: 30 / 1.5 = 20, and a
        // tab ending at 175 gets its image at x 155.
        const int x = tabGeometry(i).right() - int(image.width() / image.devicePixelRatio());
        painter.drawImage(QPoint(x, 0), image);
    }
}

} // namespace central_tab_widget_impl
