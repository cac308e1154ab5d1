#pragma once

#include "GenericTextDocumentWidget.h"

#include <QRect>

namespace text_message_widget_impl {

// A text of a bubble: the kit's document widget with the bubble's line spacing and tab
// width, a pointing hand over links and images, and where its last line ends.
class TextDocumentWidget : public text_message_view_kit::GenericTextDocumentWidget
{
    Q_OBJECT

public:
    explicit TextDocumentWidget(QWidget *parent);

    int lineSpacingPercent() const { return m_lineSpacingPercent; }
    // Bounded to 100..250.
    void setLineSpacingPercent(int percent);
    int spacesCountInTab() const { return m_spacesCountInTab; }
    // At least 1.
    void setSpacesCountInTab(int count);

    // Laid out once, with the spacing and tab width already applied.
    void setDocument(QTextDocument *document) override;
    // The last line of text in widget coordinates: null without a document, one empty
    // line at the origin for an empty one, the whole widget when it cannot be told.
    virtual QRect lastLineGeometry() const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateLineSpacing();
    void updateTabDistance();
    void applyLineSpacing(QTextDocument *document) const;
    void applyTabDistance(QTextDocument *document) const;

    int m_lineSpacingPercent = 100;
    int m_spacesCountInTab = 4;
};

} // namespace text_message_widget_impl
