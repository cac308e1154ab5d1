/*
 * Shows a message titled "Feature Disabled" and sizes it from its text without the markup.
 */
#include "widgets/screen_snipping/ScreenSnippingDisabledMessageBox.h"

#include "dpi/DpiInfo.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QRegularExpression>

ScreenSnippingDisabledMessageBox::ScreenSnippingDisabledMessageBox(const QString &text, QWidget *parent)
    : MMessageBox(parent)
    , m_text(text)
{
    setWindowTitle(QStringLiteral("Feature Disabled"));
    setHtml(text);
}

void ScreenSnippingDisabledMessageBox::popup(const QString &text, QWidget *widget)
{
    // Derived from this function's own signature, so each call yields the same key.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    ToolWidget::popup([text, widget] { return new ScreenSnippingDisabledMessageBox(text, widget); }, widget, key);
}

QSize ScreenSnippingDisabledMessageBox::sizeHint() const
{
    static const QRegularExpression tag(QStringLiteral("<.*?>"));
    QString plain = m_text;
    // Line breaks are converted before tags are stripped, or they would vanish:
    // "<b>Off</b><br>Ask" is measured as two lines, "Off" and "Ask".
    plain.replace(QLatin1String("<br>"), QLatin1String("\n"));
    plain.remove(tag);
    const QSize size = fontMetrics().size(0, plain);
    return QSize(size.width() + DpiInfo(this).dipToLogicalX(10), size.height());
}
