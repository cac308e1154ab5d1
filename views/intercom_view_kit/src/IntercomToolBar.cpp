/*
 * Builds the implementation class, so that callers need no impl header.
 */
#include "IntercomToolBar.h"

#include "impl/IntercomToolBarImpl.h"

IntercomToolBar *IntercomToolBar::createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new intercom_view_kit_impl::IntercomToolBarImpl(roomId, viewContext, parent);
}
