#pragma once

#include <QWidget>

class ModelEvent;
class QLabel;
class ViewContext;

namespace main_widget_impl {

// The strip across the top of a profile's main widget while its local database could
// not store what arrived (a full disk): it says so, and that what is missing comes back
// from the server once there is space. It shows while the model calls the local copy
// incomplete and goes when the model reports it whole again.
class StorageFailureNoticeWidget : public QWidget
{
    Q_OBJECT

public:
    // The folder is shown as the tooltip: it tells the user which disk to clear.
    StorageFailureNoticeWidget(ViewContext *viewContext, const QString &databaseFolder, QWidget *parent);

    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onModelEvent(const ModelEvent &event);
    void refresh();

    ViewContext *m_viewContext;
    QLabel *m_icon;
    QLabel *m_label;
};

} // namespace main_widget_impl
