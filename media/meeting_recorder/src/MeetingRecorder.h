#pragma once

#include <QObject>

class QAction;
class QWidget;
class ViewContext;

// Records the meeting of one room (the voice engine's sound and the room widget's
// picture) into a video file; one per room and view context. Stopped, Recording and
// Paused; stopping opens the "Recording saved" dialog of the file.
class MeetingRecorder : public QObject
{
    Q_OBJECT

public:
    enum State : qint32 { Stopped = 0, Recording = 1, Paused = 2 };
    Q_ENUM(State)

    // The room's recorder in that view context, made on first use as its child.
    static MeetingRecorder *instance(qint64 roomId, ViewContext *viewContext);

    virtual void setState(State state) = 0;
    virtual State state() const = 0;
    virtual QAction *startStopAction() const = 0;
    virtual QAction *pauseResumeAction() const = 0;
    // A new progress widget under the parent.
    virtual QWidget *createProgressWidget(QWidget *parent) const = 0;

signals:
    void stateChanged();

protected:
    using QObject::QObject;
};
