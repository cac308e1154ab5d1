/*
 * Passes both static calls on to MeetingsViewImpl, which keeps the implementation's headers out of
 * the public one.
 */
#include "MeetingsView.h"

#include "impl/MeetingsViewImpl.h"

MeetingsView::MeetingsView(QWidget *parent)
    : QWidget(parent)
{
}

void MeetingsView::popup(ViewContext *viewContext)
{
    meetings_view_impl::MeetingsViewImpl::popup(viewContext);
}

QString MeetingsView::captionText()
{
    return meetings_view_impl::MeetingsViewImpl::captionText();
}
