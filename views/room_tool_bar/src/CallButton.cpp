/*
 * Builds a round button around a call action created for it, with itself as parent.
 */
#include "CallButton.h"

#include "CallAction.h"
#include "widgets/button/MButtonStyle.h"

CallButton::CallButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_callAction(new CallAction(roomId, viewContext, this))
{
    setAction(m_callAction, false);
    setStyle(MButtonStyleRound::global());
}
