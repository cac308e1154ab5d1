/*
 * Starts and stops the engine thread and carries calls and signals between it and the owner's
 * thread. start() makes a servant and its thread, connects the signals and lets the servant create
 * its parts once the thread runs. Later settings travel as queued calls that hold their own
 * copies. They are dropped while nothing is running, so a new run takes its settings from the
 * arguments of start().
 */
#include "impl/VoipHandlerImpl.h"

#include "ServantThread.h"
#include "VoipConfig.h"
#include "VoipIntercomSummary.h"
#include "UdpFaultSimulatorConfig.h"
#include "impl/VoipHandlerServant.h"
#include "udp/UdpActiveObject.h"

namespace voip_handler_impl {

VoipHandlerImpl::VoipHandlerImpl(QObject *parent)
    : VoipHandler(parent)
{
}

VoipHandlerImpl::~VoipHandlerImpl()
{
    stop();
}

void VoipHandlerImpl::start(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
                            const VoipIntercomSummary &voipIntercomSummary)
{
    // A second start() replaces the running engine instead of adding another one beside it.
    stop();
    auto *servant = new VoipHandlerServant;
    auto *thread = new ServantThread(servant, this);
    m_thread = thread;
    m_servant = servant;
    if (udpActiveObject) {
        // The servant adopts it on the engine thread.
        udpActiveObject->setParent(nullptr);
        // Qt refuses to move an object that has a parent, hence the reset above. The move must
        // also be made from the thread the object lives on.
        udpActiveObject->moveToThread(thread);
    }
    // The guarded pointer turns null if the object is deleted before the thread starts, and
    // create() accepts null.
    const QPointer<UdpActiveObject> activeObject(udpActiveObject);
    connect(thread, &QThread::started, servant, [servant, activeObject, voipConfig, voipIntercomSummary] {
        servant->create(activeObject.data(), voipConfig, voipIntercomSummary);
    });
    connect(servant, &VoipHandlerServant::nearEndMicrophoneSignalLevelChanged, this,
            &VoipHandler::nearEndMicrophoneSignalLevelChanged);
    connect(servant, &VoipHandlerServant::nearEndSpeakerSignalLevelChanged, this,
            &VoipHandler::nearEndSpeakerSignalLevelChanged);
    connect(servant, &VoipHandlerServant::farEndMicrophoneSignalLevelChanged, this,
            &VoipHandler::farEndMicrophoneSignalLevelChanged);
    connect(servant, &VoipHandlerServant::nextAudioFramePcmDataAvailable, this,
            &VoipHandler::nextAudioFramePcmDataAvailable);
    thread->start(QThread::TimeCriticalPriority);
}

void VoipHandlerImpl::stop()
{
    if (m_thread) {
        // The thread deletes the servant and itself once its event loop has ended.
        m_thread->quit();
    }
    // quit() only asks the event loop to end. Clearing the pointers here makes isRunning() false
    // at once, so later settings are ignored without waiting for the thread.
    m_thread = nullptr;
    m_servant = nullptr;
}

bool VoipHandlerImpl::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void VoipHandlerImpl::setVoipConfig(const VoipConfig &voipConfig)
{
    if (!isRunning())
        return;
    // The servant is also the context object of the queued call, so Qt discards the call if the
    // servant is deleted first.
    VoipHandlerServant *servant = m_servant;
    QMetaObject::invokeMethod(servant, [servant, voipConfig] { servant->setVoipConfig(voipConfig); },
                              Qt::QueuedConnection);
}

void VoipHandlerImpl::setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary)
{
    if (!isRunning())
        return;
    VoipHandlerServant *servant = m_servant;
    QMetaObject::invokeMethod(
        servant, [servant, voipIntercomSummary] { servant->setVoipIntercomSummary(voipIntercomSummary); },
        Qt::QueuedConnection);
}

void VoipHandlerImpl::setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config)
{
    if (!isRunning())
        return;
    VoipHandlerServant *servant = m_servant;
    QMetaObject::invokeMethod(servant, [servant, config] { servant->setUdpFaultSimulatorConfig(config); },
                              Qt::QueuedConnection);
}

} // namespace voip_handler_impl
