#include "impl/SingleUiSchemeWidget.h"

#include "impl/SingleUiSchemeStackedWidget.h"

#include "NavigationPane.h"
#include "RoomWidget.h"
#include "dpi/DpiInfo.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace ui_scheme_widget_impl {

SingleUiSchemeWidget::SingleUiSchemeWidget(UiSchemeType type, ViewContext *viewContext, QWidget *parent)
    : UiSchemeWidgetImpl(viewContext, parent)
    , m_type(type)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_navigationPane(NavigationPane::createImpl(viewContext, m_splitter))
    , m_stackedWidget(new SingleUiSchemeStackedWidget(viewContext, m_splitter))
{
    m_splitter->addWidget(m_navigationPane);
    m_splitter->addWidget(m_stackedWidget);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({DpiInfo(this).dipToLogicalX(300), DpiInfo(this).dipToLogicalX(700)});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
}

QWidget *SingleUiSchemeWidget::findRoomWidget(qint64 roomId) const
{
    return m_stackedWidget->findRoomWidgetByRoomId(roomId);
}

} // namespace ui_scheme_widget_impl
