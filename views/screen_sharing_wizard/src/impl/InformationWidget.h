/*
 * Separates the look of a banner, held in Style, from the code that applies it. Subclasses change
 * the look by overriding a make function or makeStyleForCurrentStyleType, and the frame and child
 * widgets follow.
 */
#pragma once

#include "svg_icon/SvgIcon.h"

#include <QColor>
#include <QWidget>

class MLabel;
class SvgIconWidget;

namespace screen_sharing_wizard_impl {

// A framed message banner with an icon, styled as plain, information, warning or error.
class InformationWidget : public QWidget
{
    Q_OBJECT

public:
    enum StyleType {
        Default = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
    };

    // The defaults describe an undecorated banner: an invalid background colour means no fill, a
    // zero width no border and a zero radius square corners.
    struct Style
    {
        int textContrastLevel = 1;
        QColor textColor;
        int iconContrastLevel = 1;
        QColor iconColor;
        QColor backgroundColor;
        QColor borderColor;
        double borderWidth = 0;
        double borderRadius = 0;
    };

    explicit InformationWidget(QWidget *parent);
    ~InformationWidget() override;

    static InformationWidget *create(StyleType styleType, const SvgIcon &icon, const QString &text,
                                     QWidget *parent);

    void setText(const QString &text);
    QString text() const;
    void setIcon(const SvgIcon &icon);
    void setStyleType(StyleType styleType);
    StyleType styleType() const { return m_styleType; }
    MLabel *textLabel() const { return m_textLabel; }
    SvgIconWidget *iconWidget() const { return m_iconWidget; }

protected:
    void paintEvent(QPaintEvent *event) override;

protected slots:
    virtual void refreshStyle();

protected:
    // Both refreshStyle and paintEvent call this, so an override must return the same style for
    // the same state, or the children and the frame will disagree.
    virtual Style makeStyleForCurrentStyleType() const;
    virtual Style makeDefaultStyle() const;
    virtual Style makeInfoStyle() const;
    virtual Style makeWarningStyle() const;
    virtual Style makeErrorStyle() const;

private:
    Style makeAccentStyle(const QColor &accent, int lightLightness, int darkLightness) const;

    SvgIconWidget *m_iconWidget;
    MLabel *m_textLabel;
    StyleType m_styleType = Default;
};

} // namespace screen_sharing_wizard_impl
