#pragma once

#include "widgets/label/MLabel.h"

class EngineEvent;
class TextMessage;
class ViewContext;

namespace text_message_view_kit {

// The plain text of a message run into one paragraph (names for user tags, no markup,
// line breaks as spaces, at most 200 characters), kept current as the message changes;
// hidden while that text is empty.
class TextMessageTextLabel : public MLabel
{
    Q_OBJECT

public:
    TextMessageTextLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    void refreshTextMessageText(const TextMessage &textMessage);

    static constexpr int MaxTextLength = 200;

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit
