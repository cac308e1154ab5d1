#pragma once

#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A single-instance panel, one per key in the whole application, shown in an overlay
// over its host window or in a tool window of its own.
class ToolWidget : public QWidget
{
    Q_OBJECT

public:
    // The open panel of the key brought to the front, or a new one from the factory.
    static ToolWidget *popup(const std::function<QWidget *()> &factory, QWidget *parent, const ToolWidgetKey &key,
                             const ToolWidgetOptions &options = ToolWidgetOptions());
    // The open panel of the key; null for a null key.
    static ToolWidget *find(const ToolWidgetKey &key);

    ToolWidget(QWidget *content, QWidget *parent, const ToolWidgetKey &key, const ToolWidgetOptions &options);

    // The factory's widget (inside the scroll area when there is one).
    QWidget *dialogWidget() const;
    QWidget *content() const { return m_content; }
    QWidget *host() const { return m_host; }
    const ToolWidgetKey &key() const { return m_key; }
    const ToolWidgetOptions &options() const { return m_options; }

    void popup();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_host;
    ToolWidgetKey m_key;
    ToolWidgetOptions m_options;
};
