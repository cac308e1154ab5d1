/*
 * Creates the application style as an MStyleImpl behind the MStyle interface.
 */
#include "mstyle/MStyle.h"

#include "mstyle/impl/MStyleImpl.h"

MStyle::MStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

MStyle *MStyle::createInstance(QStyle *baseStyle)
{
    return new mstyle_impl::MStyleImpl(baseStyle);
}
