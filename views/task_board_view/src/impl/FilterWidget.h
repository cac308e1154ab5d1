#pragma once

#include <QWidget>

class AllOrNoneSelector;

namespace task_board_view_impl {

class FilterOptionsWidget;

// A check-box filter popup: the All and None links above the options, titled by the
// options' selection.
class FilterWidget : public QWidget
{
    Q_OBJECT

public:
    FilterWidget(FilterOptionsWidget *optionsWidget, QWidget *parent);

    AllOrNoneSelector *allOrNoneSelector() const { return m_allOrNoneSelector; }
    FilterOptionsWidget *optionsWidget() const { return m_optionsWidget; }

public slots:
    void onOptionsChanged();
    void selectAll();
    void selectNone();

private:
    void updateWindowTitle();
    void updateAllOrNoneSelector();

    AllOrNoneSelector *m_allOrNoneSelector;
    FilterOptionsWidget *m_optionsWidget;
};

} // namespace task_board_view_impl
