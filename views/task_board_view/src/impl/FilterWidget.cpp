/*
 * Frames a set of check-box options with links that check or clear them all. Changes arrive in two
 * ways: single toggles through the options' delayed signal, and the links directly. Both end in
 * onOptionsChanged, which derives the title and the state of the links from the boxes. Storing the
 * choice is left to the options widget.
 */
#include "impl/FilterWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/FilterOptionsWidget.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/AllOrNoneSelector.h"

#include <QVBoxLayout>

#include <algorithm>

namespace task_board_view_impl {

FilterWidget::FilterWidget(FilterOptionsWidget *optionsWidget, QWidget *parent)
    : QWidget(parent)
    , m_allOrNoneSelector(new AllOrNoneSelector(this))
    , m_optionsWidget(optionsWidget)
{
    // The popup becomes the parent, so the options are destroyed with it.
    optionsWidget->setParent(this);
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(20), dpi.dipToLogicalY(20), dpi.dipToLogicalX(20),
                               dpi.dipToLogicalY(20));
    layout->setSpacing(0);
    layout->addWidget(m_allOrNoneSelector, 0, Qt::AlignLeft);
    layout->addSpacing(dpi.dipToLogicalY(6));
    layout->addWidget(optionsWidget);
    layout->addStretch(1);

    connect(optionsWidget, &FilterOptionsWidget::optionsChanged, this, &FilterWidget::onOptionsChanged);
    connect(m_allOrNoneSelector, &AllOrNoneSelector::allClicked, this, &FilterWidget::selectAll);
    connect(m_allOrNoneSelector, &AllOrNoneSelector::noneClicked, this, &FilterWidget::selectNone);
    // Sets the first title and link states, as no signal has come from the options yet.
    onOptionsChanged();
}

void FilterWidget::onOptionsChanged()
{
    updateWindowTitle();
    updateAllOrNoneSelector();
}

void FilterWidget::selectAll()
{
    m_optionsWidget->setAllOptionsChecked(true);
    // Called directly because the options' own signal comes only after their timer; the title and
    // links change at once. The boxes that were toggled have started that timer, which later
    // saves.
    onOptionsChanged();
}

void FilterWidget::selectNone()
{
    m_optionsWidget->setAllOptionsChecked(false);
    onOptionsChanged();
}

void FilterWidget::updateWindowTitle()
{
    setWindowTitle(m_optionsWidget->title());
}

void FilterWidget::updateAllOrNoneSelector()
{
    const QList<MCheckBox *> &options = m_optionsWidget->allOptions();
    // The empty test is needed because isAllOptionsChecked is true without options. With one of
    // three boxes checked both links are enabled; with all three, only None; with no options,
    // neither.
    m_allOrNoneSelector->setAllEnabled(!options.isEmpty() && !m_optionsWidget->isAllOptionsChecked());
    m_allOrNoneSelector->setNoneEnabled(
        std::any_of(options.cbegin(), options.cend(), [](const MCheckBox *o) { return o->isChecked(); }));
}

} // namespace task_board_view_impl
