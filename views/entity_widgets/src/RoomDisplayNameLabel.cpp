/*
 * Rebuilds the label's text from the model whenever the room's name watcher reports a change or
 * the discussion mode is switched.
 */
#include "RoomDisplayNameLabel.h"

#include "Model.h"
#include "RoomWatchers.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "typography/Typography.h"

#include <QTimer>

RoomDisplayNameLabel::RoomDisplayNameLabel(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_roomId(roomId)
    , m_model(viewContext->model())
{
    setTextElidingEnabled(true);
    connect(RoomDisplayNameWatcher::instance(m_roomId, m_model), &RoomDisplayNameWatcher::changed, this,
            &RoomDisplayNameLabel::updateText);
    // updateText is virtual, and a direct call from this constructor would not reach a subclass's
    // override. The zero timer calls it once construction is over, and not at all if the label is
    // destroyed first.
    QTimer::singleShot(0, this, &RoomDisplayNameLabel::updateText);
    QFont font = Typography::global()->bodyFont(this);
    font.setWeight(QFont::Medium);
    setFont(font);
}

void RoomDisplayNameLabel::setInDiscussionDisplayMode(bool isInDiscussion)
{
    if (isInDiscussion == m_isInDiscussionDisplayMode)
        return;
    m_isInDiscussionDisplayMode = isInDiscussion;
    updateText();
}

void RoomDisplayNameLabel::updateText()
{
    const QString name = m_model->roomDisplayName(m_roomId);
    setText(m_isInDiscussionDisplayMode ? entity_widgets_impl::Msg::discussion() + QStringLiteral(" - ") + name : name);
}
