#pragma once

#include "prime/FlatSet.h"
#include "widgets/mmenu/MMenu.h"

class ViewContext;

// A pop-up list of the public rooms with their pictures and names under a search field;
// a click on a row toggles that room and announces the whole selection.
class SelectPublicRoomsMenu : public MMenu
{
    Q_OBJECT

public:
    static SelectPublicRoomsMenu *createImpl(ViewContext *viewContext, QWidget *parent);

    virtual void setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds) = 0;

signals:
    void selectedRoomIdsChanged(const FlatSet<qint64> &roomIds);

protected:
    explicit SelectPublicRoomsMenu(QWidget *parent);
};
