#pragma once

#include "widgets/label/MLabel.h"

class Model;
class ViewContext;

// A room's display name as my user sees it, kept current, or "Discussion - " and the name
// while the room shows a discussion. Empty until the event loop has turned once.
class RoomDisplayNameLabel : public MLabel
{
    Q_OBJECT

public:
    RoomDisplayNameLabel(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    bool isInDiscussionDisplayMode() const { return m_isInDiscussionDisplayMode; }
    void setInDiscussionDisplayMode(bool isInDiscussion);

    virtual void updateText();

private:
    qint64 m_roomId;
    Model *m_model;
    bool m_isInDiscussionDisplayMode = false;
};
