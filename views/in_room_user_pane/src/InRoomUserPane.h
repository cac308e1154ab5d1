#pragma once

#include "InRoomUserPaneFilter.h"

#include <QWidget>

class ViewContext;

// The users of one room as a scrolling grid of tiles, kept current with membership,
// presence and intercom changes.
class InRoomUserPane : public QWidget
{
    Q_OBJECT

public:
    static InRoomUserPane *createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    virtual void setFilter(const InRoomUserPaneFilter &filter) = 0;

protected:
    explicit InRoomUserPane(QWidget *parent);
};
