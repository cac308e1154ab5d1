#pragma once

#include "impl/bubble_widget/TextDocumentWidget.h"

#include <QSet>
#include <QUrl>
#include <QVariant>

class EngineEvent;
class TextMarkupType;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

class TextImageHandler;
class TextSearchHandler;

// The text of a message in its bubble, rebuilt when the message changes. Serves the web
// images of its documents from the process's web resource cache.
class TextMessageContentBodyWidget : public TextDocumentWidget
{
    Q_OBJECT

public:
    enum class TextDocumentWidgetType {
        CodeFormat = 0,
        Latex = 1,
        Document = 2,
    };

    TextMessageContentBodyWidget(TextDocumentWidgetType type, TextMessageWidgetNeeds *needs, QWidget *parent);

    TextDocumentWidgetType type() const { return m_type; }
    // Code and formulas have bodies of their own; every other markup is a document.
    bool hasSupportForContent(const TextMarkupType &textMarkupType) const;
    // The message's document replaces the shown one; an unknown message is logged.
    void updateText();
    // The position of the image of the URL at or after the start, or -1.
    int findImagePosition(const QUrl &url, int start) const;
    void markImageDirty(const QUrl &url);
    TextSearchHandler *searchHandler() const { return m_searchHandler; }

    // Web images (http, https) for the documents it is the parent of; nothing for any
    // other resource, and nothing yet for an image still on its way or being decoded: a
    // decoded image is added to the document when it is ready.
    Q_INVOKABLE QVariant loadResource(int type, const QUrl &url);

public slots:
    void onEngineEvent(const EngineEvent &event);
    void onWebResourceLoaded(const QUrl &url, const QByteArray &data);

protected:
    TextDocumentWidgetType m_type;
    TextMessageWidgetNeeds *m_needs;

private:
    static constexpr int MaxConcurrentDecodings = 8;

    void decodeWebImage(const QUrl &url, const QByteArray &data);

    TextImageHandler *m_imageHandler = nullptr;
    QSet<QUrl> m_decodingUrls;
    // Downloaded data that is no image: not decoded again.
    QSet<QUrl> m_undecodableUrls;
    TextSearchHandler *m_searchHandler;
};

} // namespace text_message_widget_impl
