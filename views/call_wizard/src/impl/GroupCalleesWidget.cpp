/*
 * Joins a selector, a search field and the pile of callees into one chooser. The pile holds the
 * selection and the search phrase; the controls above it only send it clicks and text. When the
 * selection changes, the pile's signal first updates the selector and is then passed on to the
 * owner.
 */
#include "impl/GroupCalleesWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/CalleesPileWidget.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace call_wizard_impl {

GroupCalleesWidget::GroupCalleesWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_selector(new AllOrNoneSelector(this))
    , m_searchField(new MLineEdit(this))
    , m_pile(new CalleesPileWidget(roomId, viewContext, this))
{
    m_searchField->setPlaceholderText(QStringLiteral("Search..."));

    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(dpi.dipToLogicalMargins(4));
    row->setSpacing(dpi.dipToLogicalX(8));
    row->addWidget(m_selector, 0, Qt::AlignCenter);
    row->addStretch();
    row->addWidget(m_searchField, 0, Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(4));
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addWidget(m_pile, 1);

    connect(m_selector, &AllOrNoneSelector::allClicked, m_pile, [this] { m_pile->setAllSelected(true); });
    connect(m_selector, &AllOrNoneSelector::noneClicked, m_pile, [this] { m_pile->setAllSelected(false); });
    connect(m_searchField, &QLineEdit::textChanged, m_pile, &CalleesPileWidget::setSearchPhrase);
    connect(m_pile, &CalleesPileWidget::selectedUserIdsChanged, this, [this] {
        adjustControls();
        emit calleeSelectionChanged();
    });
    // The pile reads its remembered selection while it is built, before the signal is connected,
    // so the selector is adjusted once by hand.
    adjustControls();
}

FlatSet<qint64> GroupCalleesWidget::selectedUserIds() const
{
    return m_pile->selectedUserIds();
}

void GroupCalleesWidget::adjustControls()
{
    const FlatSet<qint64> all = m_pile->allUserIds();
    const FlatSet<qint64> &selection = m_pile->selectedUserIds();
    // With rows {1, 2, 3} and selection {1, 2} both choices are enabled; with nothing selected
    // only "All" is, and without rows "All" is off.
    m_selector->setAllEnabled(!all.isEmpty() && all != selection);
    m_selector->setNoneEnabled(!selection.isEmpty());
}

void GroupCalleesWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int columns = width() / DpiInfo(this).dipToLogicalX(ColumnWidthInDip);
    // At a scale of 1, a width of 650 gives 650 / 200 = 3 columns; 150 gives 0, raised to 1, and
    // 2400 gives 12, cut to 10.
    m_pile->setColumnCount(qBound(1, columns, MaxColumnCount));
}

} // namespace call_wizard_impl
