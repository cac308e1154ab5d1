#include "RemoteRichTextDocument.h"

#include <QUrl>
#include <QVariant>

RemoteRichTextDocument::RemoteRichTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QVariant RemoteRichTextDocument::loadResource(int type, const QUrl &name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextDocument::loadResource(type, name);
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
