#include "RemoteRichTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>
#include <QVariant>

namespace {

// A transparent pixel in PNG form. Text layout falls back to reading an image's name as
// a file when the document gives no usable image, so a refused image gets this instead.
QByteArray blankImage()
{
    static const QByteArray png = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

} // namespace

RemoteRichTextDocument::RemoteRichTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QVariant RemoteRichTextDocument::loadResource(int type, const QUrl &name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextDocument::loadResource(type, name);
    if (type == QTextDocument::ImageResource)
        return blankImage();
    return QVariant();
}

QString RemoteRichTextDocument::htmlToPlainText(const QString &html)
{
    RemoteRichTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString RemoteRichTextDocument::markdownToPlainText(const QString &markdown)
{
    RemoteRichTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return document.toPlainText();
}
