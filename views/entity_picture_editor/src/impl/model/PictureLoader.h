#pragma once

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QString>

namespace entity_picture_editor_impl {

class Model;

// Brings the pictures the user supplies into the model as the new original picture. The
// newest picture wins over loads still running, and a null picture never reaches the
// model, so a file that is no picture leaves the stored picture alone.
class PictureLoader : public QObject
{
    Q_OBJECT

public:
    PictureLoader(Model *model, QObject *parent);

    void setPicture(const QImage &image);
    // A picture still being decoded. With a file name given, a failure is announced
    // through pictureNotLoaded; otherwise it is dropped silently.
    void load(const QFuture<QImage> &picture, const QString &fileNameToReport = QString());
    bool isLoading() const { return m_loading; }

signals:
    void pictureNotLoaded(const QString &fileName);

private:
    Model *m_model;
    QFuture<QImage> m_pending;
    quint64 m_generation = 0;
    bool m_loading = false;
};

} // namespace entity_picture_editor_impl
