#pragma once

#include <QObject>
#include <QPointer>

class ConfigSection;
class OptionsPage;
class OptionsWidget;
class ProfileUpdatedEvent;
class ViewContext;

// Sends the user's camera video to the server while the user's intercom summary names
// rooms to stream the camera to, through the implementation the profile's
// "VideoStreamer" section chooses; any change of that section rebuilds it.
class VideoStreamer : public QObject
{
    Q_OBJECT

public:
    VideoStreamer(ViewContext *viewContext, QObject *parent);
    ~VideoStreamer() override;

    static ConfigSection *createConfig();
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);

    // The running implementation; for tests.
    QObject *impl() const { return m_impl; }

private:
    void init();
    void onProfileUpdated(const ProfileUpdatedEvent &event);

    ViewContext *m_viewContext;
    QPointer<QObject> m_impl;
};
