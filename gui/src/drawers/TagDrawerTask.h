#pragma once

#include "drawers/TagDrawer.h"

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QVariant>

// Draws a copy of a tag on the thread pool and reports the image with the caller's value.
// Connect done() to a receiver in the GUI thread, then start the task on
// QThreadPool::globalInstance(); the pool deletes it after it ran.
class TagDrawerTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    TagDrawerTask(const TagDrawer &tagDrawer, const QVariant &tagInfo);

    void run() override;

signals:
    void done(QImage image, QVariant tagInfo);

private:
    TagDrawer m_tagDrawer;
    QVariant m_tagInfo;
};
