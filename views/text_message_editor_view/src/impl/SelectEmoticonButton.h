#pragma once

#include "widgets/button/MButton.h"

#include <QElapsedTimer>
#include <QPointer>

class EmoticonsWidget;


namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// The tool bar's last button: opens the emoticon picker as a popup above itself, right-
// aligned and kept on the screen; a chosen emoticon goes into the edit control. The
// popup follows the button while windows move; a second click closes it.
class SelectEmoticonButton : public MButton
{
    Q_OBJECT

public:
    SelectEmoticonButton(TextMessageEditorViewImpl *composer, QWidget *parent);
    ~SelectEmoticonButton() override;

    EmoticonsWidget *emoticonsWidget() const;

    // The popup's rectangle for a button at the global position and size, a popup of the
    // size hint and a screen of that geometry.
    static QRect popupGeometry(const QPoint &buttonTopLeft, const QSize &buttonSize, const QSize &popupSize,
                               const QRect &screenGeometry);

public slots:
    void onButtonClicked();
    void onEmoticonsWidgetDestroyed();

protected:
    void checkStateSet() override;
    void nextCheckState() override;
    void mouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createEmoticonsWidget();
    void deleteEmoticonsWidget();
    void adjustEmoticonsWidgetGeo();

    TextMessageEditorViewImpl *m_composer;
    // Held as a plain widget: it is compared while it is being destroyed.
    QPointer<QWidget> m_emoticonsWidget;
    QElapsedTimer m_hiddenTimer;
    bool m_isClickSuppressed = false;
};

} // namespace text_message_editor_view_impl
