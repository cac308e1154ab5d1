#pragma once

#include "widgets/label/MLabel.h"

class EngineEvent;
class Model;
class ModelEvent;
class TextMessage;

namespace navigation_pane_impl {

// When a room's last top-level message was written (during a search: the message of the
// room's first hit): the time for today, the date otherwise, turning at local midnight.
class LastTextMessageTimeLabel : public MLabel
{
public:
    LastTextMessageTimeLabel(qint64 roomId, Model *model, QWidget *parent);

    void refresh();
    TextMessage refreshFromSearchEngine() const;
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);

private:
    qint64 m_roomId;
    Model *m_model;
};

} // namespace navigation_pane_impl
