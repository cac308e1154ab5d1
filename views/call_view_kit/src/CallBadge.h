#pragma once

#include <QObject>

class QWidget;
class ViewContext;

// Shows a user's call state in a room over the user's picture; lives and dies with the
// picture's widget.
class CallBadge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The badge as a child of the parent, which must be a widget.
    static CallBadge *createImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);
};
