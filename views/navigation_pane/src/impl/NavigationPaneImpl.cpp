/*
 * Stacks the user pane, the toolbar and the room list in one column, and paints the background
 * with a separator on the right. Stretch 1 gives the room list the spare height.
 */
#include "impl/NavigationPaneImpl.h"

#include "application_config/ApplicationConfig.h"
#include "image/PainterUtil.h"
#include "impl/MyUserPane.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/NavigationPaneToolBar.h"
#include "impl/RoomHistoryWatcher.h"
#include "impl/item_list_widget/RoomsPileWidget.h"
#include "palette/MPalette.h"

#include <QBoxLayout>
#include <QPainter>

namespace navigation_pane_impl {

namespace {

// The section must exist before any part reads it.
QWidget *registeringParent(QWidget *parent)
{
    ApplicationConfig::global()->registerProfileConfigSection(NavigationPaneConfig());
    return parent;
}

} // namespace

// The base initialiser runs before the member ones, so the config section is registered before the
// parts are constructed.
NavigationPaneImpl::NavigationPaneImpl(ViewContext *viewContext, QWidget *parent)
    : NavigationPane(registeringParent(parent))
    , m_roomHistoryWatcher(new RoomHistoryWatcher(viewContext, this))
    , m_myUserPane(new MyUserPane(viewContext, nullptr))
    , m_toolBar(new NavigationPaneToolBar(viewContext, this))
    , m_roomList(new RoomsPileWidget(viewContext, this))
{
    auto *layout = new QVBoxLayout(this);
    // The right margin of 1 keeps the children off the separator that paintEvent() draws there.
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(0);
    // The pane was created without a parent; adding it to the layout makes this widget its parent.
    layout->addWidget(m_myUserPane, 0);
    layout->addWidget(m_toolBar, 0);
    layout->addWidget(m_roomList, 1);
}

NavigationPaneImpl::~NavigationPaneImpl()
{
    // Deletes the parts in reverse order of creation, ahead of the watcher, which goes later as a
    // child object.
    delete m_roomList;
    delete m_toolBar;
    delete m_myUserPane;
}

void NavigationPaneImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->bg(2));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::RightEdge, &painter);
}

} // namespace navigation_pane_impl
