#pragma once

#include "impl/bubble_widget/TextMessageContentBodyWidget.h"

#include <QColor>

#include <memory>

class ConfigUpdatedEvent;
class LatexRenderer;

namespace text_message_widget_impl {

// A formula: the message text typeset by the LaTeX renderer in the body's font size and
// text colour. A source that does not parse is shown as its text.
class TextMessageContentBodyLatexWidget : public TextMessageContentBodyWidget
{
    Q_OBJECT

public:
    TextMessageContentBodyLatexWidget(TextMessageWidgetNeeds *needs, QWidget *parent);
    ~TextMessageContentBodyLatexWidget() override;

    // Null while the source does not parse.
    const LatexRenderer *renderer() const { return m_renderer.get(); }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    void setDocument(QTextDocument *document) override;
    QPoint mapToDoc(const QPoint &point) const override;
    QPoint mapFromDoc(const QPoint &point) const override;
    // The whole widget: no room after the last line.
    QRect lastLineGeometry() const override;

    void updateFont();

protected:
    void changeEvent(QEvent *event) override;
    void drawContent(QPainter *painter) const override;

private slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);

private:
    void onDocumentUpdated();
    void parseLatexSource();
    QColor getTextColor() const;
    QPoint formulaOffset() const;

    std::unique_ptr<LatexRenderer> m_renderer;
};

} // namespace text_message_widget_impl
