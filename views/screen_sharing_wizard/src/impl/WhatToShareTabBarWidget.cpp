/*
 * Keeps a row of tabs in which activating one deactivates the rest. The active index isn't stored
 * but read from the tabs themselves. A change can come from code through setCurrentTabIndex() or
 * from a tab's own activated() signal, and signals are blocked along both paths so that listeners
 * hear of it once.
 */
#include "impl/WhatToShareTabBarWidget.h"

#include "impl/WhatToShareTabWidget.h"

#include <QBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWhatToShareTabBar, "ombrix.screen_sharing_wizard.tabs")

namespace screen_sharing_wizard_impl {

WhatToShareTabBarWidget::WhatToShareTabBarWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
}

void WhatToShareTabBarWidget::addTab(const QString &text, const SvgIcon &icon)
{
    auto *tab = new WhatToShareTabWidget(icon, text, this);
    connect(tab, &WhatToShareTabWidget::activated, this, &WhatToShareTabBarWidget::onTabActivated);
    m_tabs.append(tab);
    static_cast<QHBoxLayout *>(layout())->addWidget(tab, 1, Qt::AlignVCenter);
    // The first tab becomes current at once, which emits currentTabIndexChanged(0).
    if (m_tabs.size() == 1)
        setCurrentTabIndex(0);
}

qsizetype WhatToShareTabBarWidget::currentTabIndex() const
{
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i)->isActive())
            return i;
    }
    // Reached when there are no tabs yet.
    return -1;
}

void WhatToShareTabBarWidget::setCurrentTabIndex(qsizetype currentTabIndex)
{
    if (currentTabIndex < 0 || currentTabIndex >= m_tabs.size()) {
        qCCritical(lcWhatToShareTabBar) << "Invalid tab index:" << currentTabIndex;
        return;
    }
    const bool wasActive = m_tabs.at(currentTabIndex)->isActive();
    for (qsizetype k = 0; k < m_tabs.size(); ++k) {
        WhatToShareTabWidget *tab = m_tabs.at(k);
        // Otherwise setActive() would emit activated() and lead back into onTabActivated().
        const bool blocked = tab->blockSignals(true);
        tab->setActive(k == currentTabIndex);
        tab->blockSignals(blocked);
    }
    if (!wasActive)
        emit currentTabIndexChanged(currentTabIndex);
}

// The sending tab is already active, so setCurrentTabIndex() would see no change and stay silent;
// the signal is therefore emitted here.
void WhatToShareTabBarWidget::onTabActivated()
{
    const qsizetype index = m_tabs.indexOf(qobject_cast<WhatToShareTabWidget *>(sender()));
    // Also covers a direct call, where sender() is null.
    if (index < 0)
        return;
    const bool blocked = blockSignals(true);
    setCurrentTabIndex(index);
    blockSignals(blocked);
    emit currentTabIndexChanged(index);
}

} // namespace screen_sharing_wizard_impl
