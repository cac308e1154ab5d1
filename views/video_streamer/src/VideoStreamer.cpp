/*
 * Chooses between two streaming implementations and replaces the running one when its settings
 * change. The constructor registers the settings section before init() reads it, and later updates
 * go through init() again.
 */
#include "VideoStreamer.h"

#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "impl/VideoStreamerConfig.h"
#include "impl/VideoStreamerImpl.h"
#include "impl/VideoStreamerImplOld.h"
#include "impl/VideoStreamerOptionsPage.h"

using namespace video_streamer_impl;

VideoStreamer::VideoStreamer(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    ApplicationConfig::global()->registerProfileConfigSection(VideoStreamerConfig());
    connect(m_viewContext->profile(), &Profile::profileUpdated, this, &VideoStreamer::onProfileUpdated);
    init();
}

VideoStreamer::~VideoStreamer()
{
    delete m_impl;
}

ConfigSection *VideoStreamer::createConfig()
{
    return new VideoStreamerConfig();
}

OptionsPage *VideoStreamer::createOptionsPage(OptionsWidget *optionsWidget)
{
    return new VideoStreamerOptionsPage(optionsWidget);
}

void VideoStreamer::init()
{
    // The old implementation goes before its successor is built, so the two do not run side by
    // side. On the first call the pointer is null and nothing is deleted.
    delete m_impl;
    if (VideoStreamerConfig::getFrom(m_viewContext->profile()).isUseNewVideoStreamer())
        m_impl = new VideoStreamerImpl(m_viewContext, this);
    else
        m_impl = new VideoStreamerImplOld(m_viewContext, this);
}

void VideoStreamer::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Compares whole sections: a new frame size also restarts streaming, while other profile
    // changes leave it running.
    if (VideoStreamerConfig::getFrom(event.oldConfigSections())
        != VideoStreamerConfig::getFrom(event.newConfigSections()))
        init();
}
