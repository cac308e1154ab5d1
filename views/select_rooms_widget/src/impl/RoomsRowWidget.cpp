/*
 * Builds one check box per room id and keeps boxes and ViewModel in step both ways: a toggle goes
 * to setRoomSelected(), and a selection change sets the boxes again. The echo ends in the
 * ViewModel, which emits nothing when the state is already what was asked.
 */
#include "impl/RoomsRowWidget.h"

#include "Model.h"
#include "PickerLayout.h"
#include "ViewContext.h"
#include "impl/RoomCheckBox.h"
#include "impl/ViewModel.h"
#include "widgets/label/MLabel.h"

namespace select_rooms_widget_impl {

RoomsRowWidget::RoomsRowWidget(ViewModel *viewModel, int columnCount, const QList<qint64> &roomIds, QWidget *parent)
    : QWidget(parent)
{
    const Model *model = viewModel->viewContext()->model();
    const QString &phrase = viewModel->searchPhrase();
    for (const qint64 roomId : roomIds) {
        auto *box = new RoomCheckBox(roomId, model->roomDisplayName(roomId), this);
        // Done before toggled is connected, so the starting state isn't reported back as a change.
        box->setChecked(viewModel->isSelected(roomId));
        // If the buddy isn't an MLabel the cast gives null and the name stays unhighlighted.
        if (auto *label = qobject_cast<MLabel *>(box->buddy()); label && !phrase.isEmpty())
            label->setTextHighlight(phrase, Qt::CaseInsensitive);
        connect(box, &RoomCheckBox::toggled, viewModel,
                [viewModel, roomId](bool checked) { viewModel->setRoomSelected(roomId, checked); });
        m_checkBoxes.append(box);
    }
    PickerLayout::layOutRow(this, QList<QWidget *>(m_checkBoxes.cbegin(), m_checkBoxes.cend()), columnCount);
    connect(viewModel, &ViewModel::selectedRoomIdsChanged, this, [this](const FlatSet<qint64> &selection) {
        for (RoomCheckBox *box : std::as_const(m_checkBoxes))
            box->setChecked(selection.contains(box->roomId()));
    });
}

} // namespace select_rooms_widget_impl
