/*
 * Stacks the tab contents in one layout and enables the one whose position matches the chosen
 * index. Positions follow the order of the addTab() calls, so an owner has to add contents in the
 * same order as its tab buttons.
 */
#include "impl/WhatToShareTabsWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/layout/MStackedLayout.h"

namespace screen_sharing_wizard_impl {

WhatToShareTabsWidget::WhatToShareTabsWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new MStackedLayout(this))
{
    const DpiInfo dpi(this);
    m_layout->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(5), dpi.dipToLogicalX(10), 0);
    m_layout->setSpacing(0);
}

void WhatToShareTabsWidget::addTab(QWidget *content)
{
    m_layout->addWidget(content);
    if (m_layout->count() > 0)
        m_layout->setWidgetEnabled(m_layout->itemAt(0)->widget(), true);
}

void WhatToShareTabsWidget::setCurrentTab(qsizetype index)
{
    // An index that matches no item, such as -1, leaves every item disabled.
    for (int i = 0; i < m_layout->count(); ++i)
        m_layout->setItemEnabledAt(i, i == index);
}

} // namespace screen_sharing_wizard_impl
