#pragma once

#include <QWidget>

class TextMessageWidgetNeeds;

// One text message of a room, or one comment of a discussion, as a speech bubble with
// its author's picture and name. Points and rectangles are in the widget's coordinates;
// text positions are those of TextMessageWidgetNeeds.
class TextMessageWidget : public QWidget
{
    Q_OBJECT

public:
    // Hidden; the caller shows it and makes the needs object its child.
    static TextMessageWidget *createImpl(TextMessageWidgetNeeds *needs, QWidget *parent);

    virtual qint64 textMessageId() const = 0;
    // The list calls these by the click count of a mouse release.
    virtual void onSingleClick(const QPoint &position) = 0;
    virtual void onDoubleClick(const QPoint &position) = 0;
    virtual void onTripleClick(const QPoint &position) = 0;
    virtual int textPositionAt(const QPoint &position, Qt::HitTestAccuracy accuracy) const = 0;
    virtual QPoint coordForTextPos(int textPosition) const = 0;
    virtual QRect textRect(int start, int length) const = 0;
    // Null for an attachment the message does not have.
    virtual QRect attachmentRect(qint64 attachmentId) const = 0;
    virtual QWidget *attachmentWidget(qint64 attachmentId) const = 0;

protected:
    explicit TextMessageWidget(QWidget *parent);
};
