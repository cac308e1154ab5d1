#pragma once

#include "StatusBar.h"

namespace status_bar_impl {

class StatusBarWidget;

class StatusBarImpl : public StatusBar
{
    Q_OBJECT

public:
    // Indicators stay clear of the bar's right end, where the size grip may sit.
    static constexpr int RightGapDip = 16;

    StatusBarImpl(ViewContext *viewContext, QWidget *parent);

    StatusBarWidget *statusBarWidget() const { return m_statusBarWidget; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    StatusBarWidget *m_statusBarWidget;
};

} // namespace status_bar_impl
