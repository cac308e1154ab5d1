#pragma once

#include "ModelEvents.h"

#include <QWidget>

class MLabel;
class Model;
class TypingIndicator;

// One line telling which other users are typing in a room, or in one message's
// discussion: their names in ascending id order, then "is typing" or "are typing",
// beside an animated indicator. The text follows the model's typing states.
class TypingStatusPane : public QWidget
{
    Q_OBJECT

public:
    // A parent message id of 0 or below shows the room outside any discussion.
    TypingStatusPane(qint64 roomId, qint64 parentTextMessageId, Model *model, QWidget *parent);
    ~TypingStatusPane() override;

    // Somebody is shown.
    bool isActive() const;
    QString composeWhoIsTypingText() const;
    QString text() const;

    void onModelEvent(const ModelEvent &event);
    void handle(const RemoteTypingStateModelEvent &event);

signals:
    // The text changed.
    void changed();

private:
    qint64 m_roomId;
    qint64 m_parentTextMessageId;
    Model *m_model;
    TypingIndicator *m_typingIndicator;
    MLabel *m_label;
};
