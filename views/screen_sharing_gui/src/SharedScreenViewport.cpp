/*
 * Creates the concrete viewport behind its abstract type, which keeps the implementation class out
 * of callers' includes.
 */
#include "SharedScreenViewport.h"

#include "impl/SharedScreenViewportImpl.h"

SharedScreenViewport::SharedScreenViewport(QWidget *parent) : QWidget(parent) {}

SharedScreenViewport *SharedScreenViewport::createImpl(qint64 myUserId, QWidget *parent)
{
    return new screen_sharing_gui_impl::SharedScreenViewportImpl(myUserId, parent);
}
