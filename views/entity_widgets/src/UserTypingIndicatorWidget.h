#pragma once

#include <QWidget>

class Model;
class ModelEvent;
class TypingIndicator;
class ViewContext;

// An animated typing indicator while a user (or, for user id -1, anyone) types in a room
// or in one of its discussions; first shown with the next typing event of the room.
class UserTypingIndicatorWidget : public QWidget
{
    Q_OBJECT

public:
    UserTypingIndicatorWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);
    UserTypingIndicatorWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // The shown indicator, null while nobody concerned types.
    TypingIndicator *typingIndicator() const { return m_typingIndicator; }
    bool isTypingIndicatorRequired() const;

public slots:
    void onModelEvent(const ModelEvent &event);

private:
    void handle(const ModelEvent &event);

    qint64 m_userId;
    qint64 m_roomId;
    Model *m_model;
    TypingIndicator *m_typingIndicator = nullptr;
};
