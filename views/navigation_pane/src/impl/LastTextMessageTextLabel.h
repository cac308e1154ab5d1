#pragma once

#include "widgets/label/MLabel.h"

#include <QList>

class EngineEvent;
class Model;
class ModelEvent;
class TextMessage;
class TextMessageSearchResult;

namespace navigation_pane_impl {

// One-line preview of a room's last top-level message, "You: " before my own, with the
// room's search hits in it highlighted.
class LastTextMessageTextLabel : public MLabel
{
public:
    LastTextMessageTextLabel(qint64 roomId, Model *model, QWidget *parent);

    qint64 shownTextMessageId() const { return m_textMessageId; }

    void refresh();
    void onModelEvent(const ModelEvent &event);
    void onEngineEvent(const EngineEvent &event);
    // The message's text hits in search order; the out index gets the position of the
    // search's current hit among them, when it is one of them.
    QList<TextMessageSearchResult *> searchResults(qint64 textMessageId, int *currentIndex) const;
    QString prefixText(const TextMessage &textMessage) const;

    // Collapses every white-space run of the text into one space and moves the highlights
    // onto the characters that remain.
    static QString collapseWhiteSpace(const QString &text, QList<TextHighlight> *highlights);

private:
    qint64 m_roomId;
    Model *m_model;
    qint64 m_textMessageId = -1;
};

} // namespace navigation_pane_impl
