#pragma once

#include "impl/bubble_widget/TextMessageContentBodyWidget.h"

class ConfigUpdatedEvent;

namespace text_message_widget_impl {

// Code: the message text in the configured monospaced font with a column of line
// numbers, one per text line (wrapped continuations get none), and a separator.
class TextMessageContentBodyCodeFormatWidget : public TextMessageContentBodyWidget
{
    Q_OBJECT

public:
    TextMessageContentBodyCodeFormatWidget(TextMessageWidgetNeeds *needs, QWidget *parent);

    // The width of the number column and its gap, in logical pixels.
    int lineNumberSpace() const { return m_lineNumberSpace; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    void setDocument(QTextDocument *document) override;
    QPoint mapToDoc(const QPoint &point) const override;
    QPoint mapFromDoc(const QPoint &point) const override;
    int getDocumentTextWidth() const override;

    void updateFont();

protected:
    void changeEvent(QEvent *event) override;
    void drawContent(QPainter *painter) const override;

private slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);

private:
    void onDocumentUpdated();
    void updateLineNumberSpaceSize();
    void drawLineNumbers(QPainter *painter) const;

    int m_lineNumberSpace = 0;
};

} // namespace text_message_widget_impl
