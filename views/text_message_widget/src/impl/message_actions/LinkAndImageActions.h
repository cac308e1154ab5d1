#pragma once

#include "widgets/button/MAction.h"

#include <QImage>
#include <QUrl>

class ViewContext;

namespace text_message_widget_impl {

// Opens the link under the pointer as a click on it would.
class OpenLinkAction : public MAction
{
    Q_OBJECT

public:
    OpenLinkAction(const QString &link, ViewContext *viewContext, QObject *parent);

private slots:
    void onTriggered();

private:
    QString m_link;
    ViewContext *m_viewContext;
};

class CopyLinkAction : public MAction
{
    Q_OBJECT

public:
    CopyLinkAction(const QString &link, QObject *parent);

private slots:
    void onTriggered();

private:
    QString m_link;
};

class CopyImageAction : public MAction
{
    Q_OBJECT

public:
    CopyImageAction(const QImage &image, QObject *parent);

private slots:
    void onTriggered();

private:
    QImage m_image;
};

// Saves the picture under the pointer as PNG or JPEG, never over a file without consent.
class SaveImageAction : public MAction
{
    Q_OBJECT

public:
    SaveImageAction(const QImage &image, QObject *parent);

    // The path with the suffix of its format, and the format: an extension of .png or
    // .jpg/.jpe/.jpeg decides; else the selected filter's suffix is added.
    static std::pair<QString, QByteArray> targetOf(const QString &path, const QString &selectedMimeTypeFilter);
    // Writes atomically; false when the file cannot be written.
    static bool write(const QImage &image, const QString &path, const QByteArray &format);

private slots:
    void onTriggered();

private:
    QImage m_image;
};

class CopyImageAddressAction : public MAction
{
    Q_OBJECT

public:
    CopyImageAddressAction(const QUrl &imageUrl, QObject *parent);

private slots:
    void onTriggered();

private:
    QUrl m_imageUrl;
};

} // namespace text_message_widget_impl
