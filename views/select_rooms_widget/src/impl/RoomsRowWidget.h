#pragma once

#include <QList>
#include <QWidget>

namespace select_rooms_widget_impl {

class RoomCheckBox;
class ViewModel;

// The check boxes of one table row, each column equally wide, padded with stretches to
// the column count; keeps its boxes in step with the selection.
class RoomsRowWidget : public QWidget
{
    Q_OBJECT

public:
    RoomsRowWidget(ViewModel *viewModel, int columnCount, const QList<qint64> &roomIds, QWidget *parent);

    const QList<RoomCheckBox *> &checkBoxes() const { return m_checkBoxes; }

private:
    QList<RoomCheckBox *> m_checkBoxes;
};

} // namespace select_rooms_widget_impl
