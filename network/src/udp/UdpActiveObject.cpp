/*
 * Builds the signal-only handle, which wires nothing up by itself.
 */
#include "udp/UdpActiveObject.h"

UdpActiveObject::UdpActiveObject(QObject *parent)
    : QObject(parent)
{
}
