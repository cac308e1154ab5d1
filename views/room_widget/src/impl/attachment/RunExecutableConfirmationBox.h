#pragma once

#include "impl/attachment/RunConfirmationFileType.h"
#include "widgets/mmenu/MMenu.h"

class MAction;

namespace room_widget_impl {

// Asks before a downloaded program or installer is handed to the desktop: "Yes" opens it,
// "Cancel" only closes the box.
class RunExecutableConfirmationBox : public MMenu
{
    Q_OBJECT

public:
    RunExecutableConfirmationBox(const QString &filePathName, RunConfirmationFileType fileType, QWidget *parent);

    MAction *yesAction() const { return m_yesAction; }
    MAction *cancelAction() const { return m_cancelAction; }

private:
    MAction *m_yesAction;
    MAction *m_cancelAction;
};

} // namespace room_widget_impl
