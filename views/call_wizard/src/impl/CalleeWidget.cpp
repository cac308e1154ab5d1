/*
 * Ties one check box to the selection held by the pile. A click goes through onToggled to the
 * pile, whose signal then brings every listening callee widget in line through onSelectionChanged.
 * The pile is the one source of truth, so a widget built later starts with the right check mark.
 */
#include "impl/CalleeWidget.h"

#include "Model.h"
#include "ModelEvents.h"
#include "ViewContext.h"
#include "impl/BuddyWidget.h"
#include "impl/CalleesPileWidget.h"
#include "intercom/IntercomState.h"
#include "widgets/check/MCheckBox.h"

#include <QHBoxLayout>

namespace call_wizard_impl {

CalleeWidget::CalleeWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, CalleesPileWidget *pile,
                           QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_checkBox(new MCheckBox(MCheckBox::CheckBox, this))
    , m_buddy(new BuddyWidget(userId, roomId, viewContext, this))
    , m_pile(pile)
{
    m_checkBox->setFigureVerticalAlignment(Qt::AlignVCenter);
    m_checkBox->setBuddy(m_buddy);
    // Set before toggled is connected, so the initial state is not written back to the pile.
    m_checkBox->setChecked(pile->selectedUserIds().contains(userId));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_checkBox);

    connect(m_checkBox, &MCheckBox::toggled, this, &CalleeWidget::onToggled);
    connect(pile, &CalleesPileWidget::selectedUserIdsChanged, this, &CalleeWidget::onSelectionChanged);
    connect(pile, &CalleesPileWidget::searchPhraseChanged, this, &CalleeWidget::refresh);
    connect(CallebleUsersWatcher::instance(roomId, viewContext->model()), &CallebleUsersWatcher::changed, this,
            &CalleeWidget::refresh);
    connect(viewContext->model(), &Model::modelEvent, this, &CalleeWidget::onModelEvent);
    refresh();
}

// Disabling follows the watcher alone and leaves the selection as it is, so a selected user who
// becomes uncallable stays selected.
void CalleeWidget::refresh()
{
    m_buddy->setTextHighlight(m_pile->searchPhrase());
    setEnabled(CallebleUsersWatcher::instance(m_roomId, m_viewContext->model())->callebleUserIds().contains(m_userId));
}

void CalleeWidget::onToggled(bool checked)
{
    if (m_updatingCheckBox)
        return;
    // Works on a copy, because setSelectedUserIds compares the new set with the stored one to
    // detect a change.
    FlatSet<qint64> selection = m_pile->selectedUserIds();
    if (checked)
        selection.insert(m_userId);
    else
        selection.remove(m_userId);
    m_pile->setSelectedUserIds(selection);
}

void CalleeWidget::onSelectionChanged()
{
    // setChecked can emit toggled at once; the flag tells onToggled that the change came from the
    // pile and not from the user.
    m_updatingCheckBox = true;
    m_checkBox->setChecked(m_pile->selectedUserIds().contains(m_userId));
    m_updatingCheckBox = false;
}

void CalleeWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::UserIntercomSummaryChanged
        && static_cast<const UserIntercomSummaryChangedModelEvent &>(event).userId() == m_userId)
        refresh();
}

// A width of -1 states no preferred width, so the hint does not grow with long names; the height
// is still the layout's.
QSize CalleeWidget::sizeHint() const
{
    return QSize(-1, QWidget::sizeHint().height());
}

} // namespace call_wizard_impl
