/*
 * Callers get the implementation as a plain StatusBar and needn't include its header.
 */
#include "StatusBar.h"

#include "impl/StatusBarImpl.h"

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{
}

StatusBar *StatusBar::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new status_bar_impl::StatusBarImpl(viewContext, parent);
}
