#pragma once

#include <QObject>

class ViewContext;

// Asks the server for its health when an administrator logs in, and warns when the
// server's free disk space has fallen to 15 percent of its total or less, at most once
// per remind interval that the user chose.
class OmbrixServerHealthWatcher : public QObject
{
    Q_OBJECT

public:
    explicit OmbrixServerHealthWatcher(QObject *parent);

    // The profile's watcher, made on first use as a child of the context.
    static OmbrixServerHealthWatcher *instance(ViewContext *viewContext);
};
