#pragma once

#include "widgets/button/MButton.h"

class CallAction;
class ViewContext;

// The room's "New Call" button: bound to a call action of its own, showing its icon only.
class CallButton : public MButton
{
    Q_OBJECT

public:
    CallButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    CallAction *callAction() const { return m_callAction; }

private:
    CallAction *m_callAction;
};
