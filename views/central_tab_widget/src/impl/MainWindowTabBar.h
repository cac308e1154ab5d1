#pragma once

#include <QTabBar>

class QTabWidget;

namespace central_tab_widget_impl {

class CentralTabWidgetOptionsButton;

// The central tab widget's bar: every tab leaves room for its profile's indicator image,
// the last one also for the options button that sits at its right end.
class MainWindowTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit MainWindowTabBar(QTabWidget *tabWidget);

    QTabWidget *tabWidget() const { return m_tabWidget; }
    CentralTabWidgetOptionsButton *optionsButton() const { return m_optionsButton; }

    // The tab's rectangle without the options button's room.
    QRect tabGeometry(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override;
    void tabInserted(int index) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTabWidget *m_tabWidget;
    CentralTabWidgetOptionsButton *m_optionsButton;
};

} // namespace central_tab_widget_impl
