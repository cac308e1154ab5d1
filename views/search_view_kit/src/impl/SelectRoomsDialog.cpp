/*
 * Lets the user tick rooms for a search and confirm with OK. The constructor builds one check box
 * per room and files it in a map under the room id; setRoomsSelected writes the ticks and
 * selectedRoomIds reads them back. OK leads to accept, which announces first and closes
 * afterwards, so a directly connected receiver can still read the selection.
 */
#include "impl/SelectRoomsDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "room_selector/RoomSelector.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

namespace search_view_kit_impl {

SelectRoomsDialog *SelectRoomsDialog::popup(ViewContext *viewContext)
{
    ToolWidget *tool = ToolWidget::popup([viewContext] { return new SelectRoomsDialog(viewContext); },
                                         viewContext->hostForToolWidget(),
                                         ToolWidgetKey(QStringLiteral("SelectRoomsDialog"),
                                                       viewContext->profile()->profileName()));
    // Null if no tool widget came back or if it holds a widget of another class, so callers have
    // to check.
    return tool ? qobject_cast<SelectRoomsDialog *>(tool->dialogWidget()) : nullptr;
}

SelectRoomsDialog::SelectRoomsDialog(ViewContext *viewContext)
    : QWidget(viewContext->hostForToolWidget())
{
    setWindowTitle(Msg::selectRooms());
    auto *layout = new FormLayout(this);
    Model *model = viewContext->model();
    for (qint64 roomId : RoomSelector(model).mySortedByLastTextMessageCreationTimeRoomsByRoomSection().roomIds()) {
        auto *box = new MCheckBox(model->roomDisplayName(roomId), this);
        m_checkBoxes.insert(roomId, box);
        layout->addWidget(box);
    }
    auto *ok = new MButton(Msg::ok(), this);
    connect(ok, &MButton::clicked, this, &SelectRoomsDialog::accept);
    layout->addWidget(ok);
}

void SelectRoomsDialog::setRoomsSelected(const FlatSet<qint64> &roomIds)
{
    // Replaces the whole selection: a box whose id is not in the set is unticked, and an id
    // without a box is ignored.
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it)
        it.value()->setChecked(roomIds.contains(it.key()));
}

FlatSet<qint64> SelectRoomsDialog::selectedRoomIds() const
{
    QList<qint64> ids;
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it)
        if (it.value()->isChecked())
            ids.append(it.key());
    return FlatSet<qint64>(ids);
}

void SelectRoomsDialog::accept()
{
    emit accepted();
    // Inside a tool window it is the window that has to close, not just its content. Without such
    // an ancestor the dialog closes itself.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *tool = qobject_cast<ToolWidget *>(ancestor)) {
            tool->close();
            return;
        }
    }
    close();
}

} // namespace search_view_kit_impl
