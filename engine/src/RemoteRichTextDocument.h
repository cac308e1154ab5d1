#pragma once

#include <QTextDocument>

// A text document for rich text that came from elsewhere (HTML or Markdown of a message):
// it loads no resource but inline "data:" URLs, so that the text cannot make the client
// read local files, devices or pipes (a style sheet link, an image source); a refused
// image is a transparent pixel.
class RemoteRichTextDocument : public QTextDocument
{
public:
    explicit RemoteRichTextDocument(QObject *parent = nullptr);

    // The plain text of HTML or of GitHub-flavoured Markdown.
    static QString htmlToPlainText(const QString &html);
    static QString markdownToPlainText(const QString &markdown);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
