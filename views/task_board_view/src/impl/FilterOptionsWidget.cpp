/*
 * Holds the check boxes of a filter and carries their toggles to storage. A toggle starts the
 * refresh timer, and its timeout announces the change and calls the subclass's save. If the widget
 * is hidden while the timer runs, the save happens at once. Subclasses add their options first and
 * then lay them out.
 */
#include "impl/FilterOptionsWidget.h"

#include "dpi/DpiInfo.h"
#include "time_util/RefreshTimer.h"
#include "widgets/check/MCheckBox.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace task_board_view_impl {

namespace {
// The dynamic property that ties a box to its value; checkedOptionsIds and findOption read it
// back.
const char FilterOptionIdProperty[] = "FilterOptionId";
} // namespace

FilterOptionsWidget::FilterOptionsWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_refreshTimer(new RefreshTimer(this))
{
    connect(m_refreshTimer, &RefreshTimer::timeout, this, &FilterOptionsWidget::onOptionsChanged);
}

MCheckBox *FilterOptionsWidget::addFilterOption(const QString &text, const QVariant &id, bool checked)
{
    auto *option = new MCheckBox(MCheckBox::CheckBox, text, this);
    // Checked before the connect below, so setting up the stored state does not start the timer
    // and cause a save.
    option->setChecked(checked);
    option->setProperty(FilterOptionIdProperty, id);
    connect(option, &MCheckBox::toggled, m_refreshTimer, &RefreshTimer::start);
    m_options.append(option);
    return option;
}

void FilterOptionsWidget::layoutOptions()
{
    // A widget accepts no second layout while it has one, so the old one goes first. The boxes are
    // children of this widget and survive it, which lets the method run again after more options
    // were added.
    delete layout();
    auto *optionsLayout = new QVBoxLayout(this);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->setSpacing(DpiInfo(this).dipToLogicalY(12));
    for (MCheckBox *option : m_options)
        optionsLayout->addWidget(option);
}

void FilterOptionsWidget::setAllOptionsChecked(bool checked)
{
    for (MCheckBox *option : m_options)
        option->setChecked(checked);
}

bool FilterOptionsWidget::isAllOptionsChecked() const
{
    // True for an empty list as well, so callers that offer to check everything must test for
    // options themselves.
    return std::all_of(m_options.cbegin(), m_options.cend(), [](const MCheckBox *o) { return o->isChecked(); });
}

QList<QVariant> FilterOptionsWidget::checkedOptionsIds() const
{
    QList<QVariant> ids;
    for (const MCheckBox *option : m_options) {
        if (option->isChecked())
            ids.append(option->property(FilterOptionIdProperty));
    }
    return ids;
}

MCheckBox *FilterOptionsWidget::findOption(const QVariant &id) const
{
    // An invalid or null id finds nothing, even if some option was added without an id.
    if (!id.isValid() || id.isNull())
        return nullptr;
    for (MCheckBox *option : m_options) {
        const QVariant optionId = option->property(FilterOptionIdProperty);
        if (optionId.isValid() && !optionId.isNull() && optionId == id)
            return option;
    }
    return nullptr;
}

void FilterOptionsWidget::onOptionsChanged()
{
    // Listeners hear of the change before it is stored, so they should read the boxes and not the
    // section.
    emit optionsChanged();
    save();
}

bool FilterOptionsWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Hide)
        savePendingChanges();
    return QWidget::event(event);
}

void FilterOptionsWidget::savePendingChanges()
{
    if (!m_refreshTimer->isActive())
        return;
    // Stopped first, so the timeout cannot save the same change again. This path emits no
    // optionsChanged, and without a context there is no profile to save to, so the change is
    // dropped.
    m_refreshTimer->stop();
    if (m_viewContext)
        save();
}

} // namespace task_board_view_impl
