#pragma once

#include "widgets/mmenu/MConfirmationBox.h"

namespace meeting_recorder_impl {

// Asks before a recording is removed from the disk.
class DeleteConfirmationBox : public MConfirmationBox
{
    Q_OBJECT

public:
    explicit DeleteConfirmationBox(QWidget *parent);
};

} // namespace meeting_recorder_impl
