#pragma once

#include "RemoteRichTextDocument.h"

#include <QList>
#include <QString>
#include <QTextFormat>

class Engine;
class QObject;
class QTextDocument;
class QWidget;
class TextMarkupType;
class TextMessage;

namespace text_message_view_kit {

// The document of a message text. Loads nothing but inline "data:" images by itself, so
// that message text cannot make the client read local files. Web images (http, https)
// come from the parent when it serves them: an invokable loadResource(int, QUrl) that
// returns the image, or nothing while it is not there yet.
class TextDocument : public RemoteRichTextDocument
{
public:
    explicit TextDocument(QObject *parent = nullptr) : RemoteRichTextDocument(parent) {}

    static bool isWebUrl(const QUrl &url);

    // Subtracted from search result positions when the body shows only part of the text.
    int m_textOffset = 0;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// Turns a message into its document: the text read by its markup type, images on lines
// of their own, user tags and links as anchors, emoji in the emoji font. A builder made
// from the engine alone makes plain documents for reading text out of them.
class TextDocumentBuilder
{
public:
    // The image format property that tells which block breaks the builder put around an
    // image (BreakInsertedBefore, BreakInsertedAfter).
    static constexpr int InsertedBlockBreaksProperty = QTextFormat::UserProperty + 1;
    enum InsertedBlockBreak {
        BreakInsertedBefore = 1,
        BreakInsertedAfter = 2,
    };

    explicit TextDocumentBuilder(Engine *engine);
    // imageHandler and widget may be null.
    TextDocumentBuilder(Engine *engine, QObject *imageHandler, QWidget *widget);

    // Owned by the caller unless it became the widget's child.
    TextDocument *createDocument() const;
    void setContent(TextDocument *document, const TextMessage &textMessage) const;
    TextDocument *createMessageBodyTextDocument(const TextMessage &textMessage) const;
    // Empty unless hasTitle.
    TextDocument *createTitleTextDocument(const TextMessage &textMessage) const;
    TextDocument *createFullMessageTextDocument(const TextMessage &textMessage) const;

    static bool hasTitle(const TextMessage &textMessage);
    static QString meetingTitle(const TextMessage &textMessage);

private:
    static void displayImagesAsBlocks(QTextDocument *document);
    void formatUserTags(QTextDocument *document, const QList<long long> &userIds) const;
    void formatLinks(const TextMarkupType &textMarkupType, QTextDocument *document) const;
    void formatLinksInPlainText(QTextDocument *document) const;
    void formatLinksInHtml(QTextDocument *document) const;

    Engine *m_engine;
    QObject *m_imageHandler = nullptr;
    QWidget *m_widget = nullptr;
    bool m_textOnly;
};

} // namespace text_message_view_kit
