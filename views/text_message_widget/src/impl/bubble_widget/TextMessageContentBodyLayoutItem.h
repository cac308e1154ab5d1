#pragma once

#include <QLayoutItem>
#include <QRect>
#include <QSize>

#include <array>

class QTextDocument;

namespace text_message_widget_impl {

class TextDocumentWidget;

// The layout item of a message body. Remembers the body's natural size and the last
// five widths asked for, each with the free space after the last line of text, because
// a layout pass asks for them several times and each answer lays out the whole text.
class TextMessageContentBodyLayoutItem : public QWidgetItemV2
{
public:
    struct LayoutData
    {
        // The width asked for and the height at that width.
        QSize size{-1, -1};
        // Right of the last line, from its top to the body's bottom, in body coordinates.
        QRect freeSpace;
        bool isSingleLine = false;
    };

    explicit TextMessageContentBodyLayoutItem(TextDocumentWidget *widget);
    ~TextMessageContentBodyLayoutItem() override;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void invalidate() override;

    LayoutData layoutDataForSizeHint() const;
    LayoutData layoutDataForHeightForWidth(int width) const;

    static bool isSingleLineDocument(const TextDocumentWidget *widget);

private:
    // The natural size with its last line, read when first needed.
    const LayoutData &sizeHintData() const;
    QRect lastLineFreeSpace() const;
    void ensureWidgetSize(const QSize &size) const;
    const LayoutData *findCached(int width) const;

    TextDocumentWidget *m_widget;
    mutable LayoutData m_sizeHintData;
    mutable bool m_isSizeHintFreeSpaceKnown = false;
    mutable std::array<LayoutData, 5> m_heightForWidthCache;
};

} // namespace text_message_widget_impl
