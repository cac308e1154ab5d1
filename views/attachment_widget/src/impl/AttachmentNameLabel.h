#pragma once

#include "ModelEvent.h"
#include "impl/AttachmentStateEx.h"
#include "widgets/label/MLabel.h"

class EngineEvent;
class ViewContext;

namespace attachment_widget_impl {

class AttachmentStateWatcher;

// The attachment's file name as plain text, elided to the width, with the room search's
// matches in it highlighted. While the file can be downloaded or opened a click does so,
// unless clicks are switched off.
class AttachmentNameLabel : public MLabel
{
    Q_OBJECT

public:
    AttachmentNameLabel(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    void setClicksEnabled(bool enabled);

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);
    void onAttachmentStateChanged();
    void onLabelClicked();
    void updateTextHighlights();

private:
    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    AttachmentStateWatcher *m_watcher;
    bool m_clicksEnabled = true;
};

} // namespace attachment_widget_impl
