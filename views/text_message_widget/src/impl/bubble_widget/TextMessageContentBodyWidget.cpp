/*
 * Shows one message as a rich text document and feeds that document the web images it names.
 * updateText builds the document, on a direct call or from onEngineEvent when the text or markup
 * changed; the constructor leaves it unset. An image goes from loadResource through the web
 * resource cache to decodeWebImage, is decoded on a pool thread and comes back as a document
 * resource, after which its positions are marked for a new layout. Two URL sets carry the state
 * between these calls: images being decoded, and data that gave no image.
 */
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "TextDocumentBuilder.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "WebResourceCache.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextImageHandler.h"
#include "impl/bubble_widget/TextSearchHandler.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

namespace text_message_widget_impl {

TextMessageContentBodyWidget::TextMessageContentBodyWidget(TextDocumentWidgetType type, TextMessageWidgetNeeds *needs,
                                                           QWidget *parent)
    : TextDocumentWidget(parent)
    , m_type(type)
    , m_needs(needs)
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
    setLineSpacingPercent(110);
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &TextMessageContentBodyWidget::onEngineEvent);
    m_searchHandler = new TextSearchHandler(m_needs, this, this);
}

bool TextMessageContentBodyWidget::hasSupportForContent(const TextMarkupType &textMarkupType) const
{
    switch (m_type) {
    case TextDocumentWidgetType::CodeFormat:
        return textMarkupType == TextMarkupType::TextCode;
    case TextDocumentWidgetType::Latex:
        return textMarkupType == TextMarkupType::TextLatex;
    case TextDocumentWidgetType::Document:
        return textMarkupType != TextMarkupType::TextCode && textMarkupType != TextMarkupType::TextLatex;
    }
    // Reached when m_type holds none of the three enumerators.
    return false;
}

void TextMessageContentBodyWidget::updateText()
{
    const TextMessage message = Util::textMessage(m_needs);
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_needs->textMessageId());
        return;
    }
    // One image handler, made at the first build, serves the later rebuilds too.
    if (!m_imageHandler)
        m_imageHandler = new TextImageHandler(m_needs->viewContext(), this);
    const text_message_view_kit::TextDocumentBuilder builder(Util::engine(m_needs), m_imageHandler, this);
    setDocument(builder.createMessageBodyTextDocument(message));
}

void TextMessageContentBodyWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
    const TextMessage message = updated.textMessages().findByTextMessageId(m_needs->textMessageId());
    // A message whose markup moved to another kind of body leaves this one as it is: a Latex body
    // returns here when its message becomes TextCode.
    if (message.isNull() || !hasSupportForContent(message.textMarkupType()))
        return;
    // The document is made of the text and its markup alone: read marks, reactions and
    // the other properties change often and leave it as it is.
    const TextMessage old = updated.oldTextMessages().findByTextMessageId(m_needs->textMessageId());
    // A message without an old state in the event counts as changed and is rebuilt.
    if (!old.isNull() && old.text() == message.text() && old.textMarkupType() == message.textMarkupType())
        return;
    updateText();
}

QVariant TextMessageContentBodyWidget::loadResource(int type, const QUrl &url)
{
    if (type != QTextDocument::ImageResource || !text_message_view_kit::TextDocument::isWebUrl(url))
        return QVariant();
    // Repeated layouts ask for the same image again; these URLs are answered without going to the
    // cache.
    if (m_undecodableUrls.contains(url) || m_decodingUrls.contains(url))
        return QVariant();
    WebResourceCache *cache = Util::webResourceCache();
    const QByteArray data = cache->fetchWebResource(url, this);
    // No data yet: the download is reported by signal later. The unique connection keeps the slot
    // from running several times per download when a text waits for several images.
    if (data.isEmpty()) {
        connect(cache, &WebResourceCache::webResourceLoaded, this, &TextMessageContentBodyWidget::onWebResourceLoaded,
                Qt::UniqueConnection);
        return QVariant();
    }
    // Until the decoded image is added to the document, the placeholder stands in.
    decodeWebImage(url, data);
    return QVariant();
}

void TextMessageContentBodyWidget::onWebResourceLoaded(const QUrl &url, const QByteArray &data)
{
    // Only images this text shows are decoded: the cache reports every download.
    if (data.isEmpty() || findImagePosition(url, 0) < 0)
        return;
    decodeWebImage(url, data);
}

void TextMessageContentBodyWidget::decodeWebImage(const QUrl &url, const QByteArray &data)
{
    // More than a few at once wait for a later layout to ask again.
    if (m_decodingUrls.contains(url) || m_undecodableUrls.contains(url)
        || m_decodingUrls.size() >= MaxConcurrentDecodings)
        return;
    m_decodingUrls.insert(url);
    // Off the GUI thread, under Qt's image allocation limit; the watcher dies with the
    // widget, and a result nobody waits for any more is dropped.
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, url] {
        // Deleted later, since this runs inside the watcher's own signal.
        watcher->deleteLater();
        // Comes before the returns below, so that a failed or outdated image gives its place back
        // too.
        m_decodingUrls.remove(url);
        // A run that ended without a result is treated like a null image.
        const QImage image = watcher->future().resultCount() > 0 ? watcher->result() : QImage();
        if (image.isNull()) {
            qWarning() << "Cannot decode the image" << url.toString();
            m_undecodableUrls.insert(url);
            return;
        }
        // The document may have been replaced during the decoding and no longer show the image.
        if (findImagePosition(url, 0) < 0)
            return;
        // The resource has to be there before the positions are marked: the new layout looks it up
        // by URL.
        document()->addResource(QTextDocument::ImageResource, url, image);
        markImageDirty(url);
        updateGeometry();
    });
    // Set after the connection, so that a quick decoding cannot finish unnoticed. The lambda holds
    // its own QByteArray, which outlives this call.
    watcher->setFuture(QtConcurrent::run([data] { return QImage::fromData(data); }));
}

int TextMessageContentBodyWidget::findImagePosition(const QUrl &url, int start) const
{
    // Names are compared as text, so an image matches when its name in the document is spelled as
    // toString() gives it.
    const QString name = url.toString();
    const QString objectReplacement(QChar(QChar::ObjectReplacementCharacter));
    QTextCursor found = document()->find(objectReplacement, start);
    while (!found.isNull()) {
        // The object replacement character stands for every kind of inline object, so the format
        // has to tell images apart. The found cursor stands behind its match, and charFormat()
        // describes the character before the cursor.
        const QTextCharFormat format = found.charFormat();
        if (format.objectType() == QTextFormat::ImageObject && format.toImageFormat().name() == name)
            return found.selectionStart();
        found = document()->find(objectReplacement, found.selectionEnd());
    }
    return -1;
}

void TextMessageContentBodyWidget::markImageDirty(const QUrl &url)
{
    invalidateMeasurements();
    // One image can occur several times: with it at 4 and 9, the searches from 0, 5 and 10 give 4,
    // 9 and -1.
    for (int position = findImagePosition(url, 0); position >= 0; position = findImagePosition(url, position + 1)) {
        document()->markContentsDirty(position, 1);
        update();
    }
}

} // namespace text_message_widget_impl
