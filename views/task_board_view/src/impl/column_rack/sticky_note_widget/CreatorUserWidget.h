#pragma once

#include "impl/column_rack/sticky_note_widget/AbstractUserWidget.h"

namespace task_board_view_impl {

// The picture of the author, named in its tool tip.
class CreatorUserWidget : public AbstractUserWidget
{
    Q_OBJECT

public:
    CreatorUserWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    User user() const override;
};

} // namespace task_board_view_impl
