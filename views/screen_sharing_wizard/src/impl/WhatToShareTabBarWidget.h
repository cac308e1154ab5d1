#pragma once

#include "svg_icon/SvgIcon.h"

#include <QList>
#include <QWidget>

namespace screen_sharing_wizard_impl {

class WhatToShareTabWidget;

// The row of what-to-share tabs; exactly one is active once a tab exists.
class WhatToShareTabBarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WhatToShareTabBarWidget(QWidget *parent);

    void addTab(const QString &text, const SvgIcon &icon);
    qsizetype currentTabIndex() const;
    const QList<WhatToShareTabWidget *> &tabs() const { return m_tabs; }

public slots:
    void setCurrentTabIndex(qsizetype currentTabIndex);
    void onTabActivated();

signals:
    void currentTabIndexChanged(qsizetype currentTabIndex);

private:
    QList<WhatToShareTabWidget *> m_tabs;
};

} // namespace screen_sharing_wizard_impl
