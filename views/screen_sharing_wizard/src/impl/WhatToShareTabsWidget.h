#pragma once

#include <QWidget>

class MStackedLayout;

namespace screen_sharing_wizard_impl {

// The contents of the what-to-share tabs; only the current one is enabled and shown.
class WhatToShareTabsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WhatToShareTabsWidget(QWidget *parent);

    void addTab(QWidget *content);

public slots:
    void setCurrentTab(qsizetype index);

private:
    MStackedLayout *m_layout;
};

} // namespace screen_sharing_wizard_impl
