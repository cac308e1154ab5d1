#pragma once

#include "VoipIntercomSummary.h"

#include <QObject>

class ConfigUpdatedEvent;
class ModelEvent;
class ViewContext;

namespace voip_configurator_impl {

// What the intercom wants of the voice engine, from my user's intercom summary, the
// routes of my audio and the voice echo test; all off while not logged in.
class VoipIntercomSummaryWatcher : public QObject
{
    Q_OBJECT
public:
    VoipIntercomSummaryWatcher(ViewContext *viewContext, QObject *parent);

    const VoipIntercomSummary &voipIntercomSummary() const { return m_voipIntercomSummary; }

signals:
    void voipIntercomSummaryChanged();

public slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);
    void onModelEvent(const ModelEvent &event);

private:
    void updateVoipIntercomSummary();

    ViewContext *m_viewContext;
    VoipIntercomSummary m_voipIntercomSummary;
};

} // namespace voip_configurator_impl
