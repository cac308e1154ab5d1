/*
 * Offers three exclusive buttons for the scope of a search and reports a change through
 * optionsChanged. The checked button is recognised by its translated text, so the three texts must
 * stay distinct in every language. Checking a button drops the picked rooms; a click on the
 * selection button then opens the room dialog, and accepting it with a different choice stores the
 * rooms and reports again. isSearchSpecifiedRooms and searchRoomIds are to be read together.
 */
#include "impl/SearchOptionsWidget.h"

#include "SelectRoomsDialog.h"
#include "SelectRoomsWidget.h"
#include "ViewContext.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "impl/Msg.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonBar.h"

#include <QBoxLayout>

namespace search_view_kit_impl {

QString SearchOptionsWidget::msgAllRooms()
{
    return Msg::allRooms();
}

QString SearchOptionsWidget::msgCurrentRoom()
{
    return Msg::currentRoom();
}

QString SearchOptionsWidget::msgSelectedRooms()
{
    return Msg::selectedRooms();
}

SearchOptionsWidget::SearchOptionsWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_buttonBar(new MButtonBar(this))
{
    for (const QString &text : {msgAllRooms(), msgCurrentRoom(), msgSelectedRooms()}) {
        MButton *button = m_buttonBar->addButton(text);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        connect(button, &MButton::toggled, this, &SearchOptionsWidget::onOptionsButtonBarButtonToggled);
        connect(button, &MButton::clicked, this, &SearchOptionsWidget::onOptionsButtonBarButtonClicked);
    }
    // The slots are connected by now, so this first check already runs the toggle handler during
    // construction.
    m_buttonBar->buttons().first()->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_buttonBar);
    layout->addStretch();
}

QString SearchOptionsWidget::checkedButtonText() const
{
    for (const MButton *button : m_buttonBar->buttons()) {
        if (button->isChecked())
            return button->text();
    }
    return QString();
}

// An exclusive switch toggles two buttons; only the one being checked counts, so a switch is
// reported once.
void SearchOptionsWidget::onOptionsButtonBarButtonToggled(bool checked)
{
    if (!checked)
        return;
    m_selectedRoomIds = FlatSet<qint64>();
    emit optionsChanged();
}

// Qt emits toggled before clicked. Switching to the selection button therefore opens the dialog
// with nothing preselected, while a click on it when already checked keeps the rooms picked
// before.
void SearchOptionsWidget::onOptionsButtonBarButtonClicked()
{
    const auto *button = qobject_cast<MButton *>(sender());
    if (!button || button->text() != msgSelectedRooms())
        return;
    if (SelectRoomsDialog *dialog = SelectRoomsDialog::popup(m_viewContext)) {
        dialog->selectRoomsWidget()->setRoomsSelected(m_selectedRoomIds);
        // The unique connection keeps a dialog that popup returns twice from reporting twice.
        connect(dialog, &SelectRoomsDialog::accepted, this, &SearchOptionsWidget::onFilterRoomsDialogAccepted,
                Qt::UniqueConnection);
    }
}

void SearchOptionsWidget::onFilterRoomsDialogAccepted()
{
    const auto *dialog = qobject_cast<SelectRoomsDialog *>(sender());
    if (!dialog)
        return;
    const FlatSet<qint64> selected = dialog->selectRoomsWidget()->selectedRoomIds();
    if (selected == m_selectedRoomIds)
        return;
    m_selectedRoomIds = selected;
    emit optionsChanged();
}

// An empty set has two meanings: with the all-rooms button it is ignored, and with the other two
// it leaves no room to search. A current room of -1 gives such an empty set.
FlatSet<qint64> SearchOptionsWidget::searchRoomIds() const
{
    if (checkedButtonText() == msgCurrentRoom()) {
        const qint64 current = MainWidgetUiConfig::getFrom(m_viewContext->profile()).m_currentRoomId;
        return current == -1 ? FlatSet<qint64>() : FlatSet<qint64>{current};
    }
    return m_selectedRoomIds;
}

bool SearchOptionsWidget::isSearchSpecifiedRooms() const
{
    const QString text = checkedButtonText();
    return text == msgCurrentRoom() || text == msgSelectedRooms();
}

} // namespace search_view_kit_impl
