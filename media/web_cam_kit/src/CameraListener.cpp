/*
 * Builds listeners through a factory that returns the implementation class behind the public base
 * type, which itself holds only the configuration.
 */
#include "CameraListener.h"

#include "impl/CameraListenerImpl.h"

CameraListener::CameraListener(const CameraListenerConfig &config, QObject *parent) : QObject(parent), m_config(config)
{
}

CameraListener::~CameraListener() = default;

CameraListener *CameraListener::createFrom(const CameraListenerConfig &config, QObject *parent)
{
    return new web_cam_kit_impl::CameraListenerImpl(config, parent);
}
