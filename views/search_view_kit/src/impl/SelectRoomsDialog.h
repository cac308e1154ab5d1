#pragma once

#include "prime/FlatSet.h"

#include <QMap>
#include <QWidget>

class MCheckBox;
class ViewContext;

namespace search_view_kit_impl {

// The profile's single room filter: a check box per room of mine and OK.
class SelectRoomsDialog : public QWidget
{
    Q_OBJECT

public:
    static SelectRoomsDialog *popup(ViewContext *viewContext);

    explicit SelectRoomsDialog(ViewContext *viewContext);

    void setRoomsSelected(const FlatSet<qint64> &roomIds);
    FlatSet<qint64> selectedRoomIds() const;
    MCheckBox *roomCheckBox(qint64 roomId) const { return m_checkBoxes.value(roomId); }
    void accept();

signals:
    void accepted();

private:
    QMap<qint64, MCheckBox *> m_checkBoxes;
};

} // namespace search_view_kit_impl
