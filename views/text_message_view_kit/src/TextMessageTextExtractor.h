#pragma once

#include <QString>

class Engine;
class QTextDocument;
class TextMessage;

namespace text_message_view_kit {

// The plain text of a message, or of a range of it, as the bubble shows it: user names
// for tags, emoticons as their symbolic text, images as their names. Positions are
// document positions; a negative length runs to the end.
class TextMessageTextExtractor
{
public:
    explicit TextMessageTextExtractor(Engine *engine) : m_engine(engine) {}

    // A null string for a length of 0 or an empty document.
    static QString text(QTextDocument *document, int start, int length);

    QString extractMessageTitle(const TextMessage &textMessage, int start, int length) const;
    QString extractMessageBody(const TextMessage &textMessage, int start, int length) const;
    QString extractOverallText(const TextMessage &textMessage, int start, int length) const;

private:
    Engine *m_engine;
};

} // namespace text_message_view_kit
