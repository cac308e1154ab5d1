#pragma once

#include "widgets/label/MLabel.h"

class EngineEvent;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The display name of a message's author above its bubble, kept current when the author
// changes; the message is read once.
class TextMessageCreatorLabel : public MLabel
{
    Q_OBJECT

public:
    TextMessageCreatorLabel(TextMessageWidgetNeeds *needs, QWidget *parent);

    qint64 creatorUserId() const { return m_creatorUserId; }
    void updateText();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    TextMessageWidgetNeeds *m_needs;
    qint64 m_creatorUserId = -1;
};

} // namespace text_message_widget_impl
