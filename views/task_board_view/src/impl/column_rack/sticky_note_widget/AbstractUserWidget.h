#pragma once

#include "User.h"

#include <QWidget>

class ViewContext;

namespace task_board_view_impl {

// A 20 dip picture of one user of a note's issue, repainted when that user's picture
// changes.
class AbstractUserWidget : public QWidget
{
    Q_OBJECT

public:
    AbstractUserWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    virtual User user() const = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
