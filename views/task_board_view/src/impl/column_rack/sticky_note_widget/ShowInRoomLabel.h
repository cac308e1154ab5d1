#pragma once

#include "widgets/label/MLabel.h"

class ViewContext;

namespace task_board_view_impl {

// The note's first line: the issue number and its room; a click shows the issue in its
// room (its discussion when it has comments) and closes a board shown as an overlay.
class ShowInRoomLabel : public MLabel
{
    Q_OBJECT

public:
    ShowInRoomLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    QString roomDisplayName() const;

private slots:
    void onClicked();

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
