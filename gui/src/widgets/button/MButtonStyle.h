/*
 * Answers how a button looks through virtual getters, which MButtonDrawer calls afresh for the
 * images it makes. Getters that take the button can answer by its state; the size and layout
 * getters take none, so one style object gives the same sizes to each button using it. Sizes are
 * in dip, and the drawer scales them with DpiInfo and the button's pixel ratio. A derived style
 * overrides single getters and inherits the rest.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QSize>

class MButton;

// The look of an MButton: colours, font and sizes for one button in its current state.
// Styles hold no per-button data; derive and override single answers for a new look.
class MButtonStyleBase : public QObject
{
    Q_OBJECT

public:
    explicit MButtonStyleBase(QObject *parent = nullptr);
    static MButtonStyleBase *global();

    // An invalid QColor means no tint. A valid one is applied to the icon last, after the text
    // colour that an all-gray icon gets.
    virtual QColor iconColor(const MButton *button) const;
    virtual bool isTextUnderIcon() const;
    virtual QFont font(const MButton *button) const;
    // Also tints an all-gray icon, so an override changes more than the text.
    virtual QColor textColor(const MButton *button) const;
    virtual QColor borderColor(const MButton *button) const;
    virtual QColor bgColor(const MButton *button) const;
    virtual QSize iconSizeInDip() const;
    virtual QMargins paddingInDip() const;
    // At 0.1 device pixels or less the drawer uses no pen, and the focus highlight, drawn with
    // that same pen, is gone too.
    virtual double borderWidthInDip() const;
    // An upper limit: the drawer cuts it to half the shorter side of the outline, so a large value
    // gives fully rounded ends.
    virtual double borderRadiusInDip() const;

signals:
    void changed();
};

// Flat and borderless; the base of the ready-made styles below.
class MButtonStyleLight : public MButtonStyleBase
{
    Q_OBJECT

public:
    explicit MButtonStyleLight(QObject *parent = nullptr);
    static MButtonStyleLight *global();

    QColor textColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QMargins paddingInDip() const override;
    double borderWidthInDip() const override;
};

class MButtonStyleBuddy : public MButtonStyleLight
{
    Q_OBJECT

public:
    static MButtonStyleBuddy *global();
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
    double borderRadiusInDip() const override;

protected:
    using MButtonStyleLight::MButtonStyleLight;
};

class MButtonStyleButtonBar : public MButtonStyleLight
{
    Q_OBJECT

public:
    explicit MButtonStyleButtonBar(QObject *parent = nullptr);
    static MButtonStyleButtonBar *global();
    QMargins paddingInDip() const override;
};

class MButtonStyleLightLarge : public MButtonStyleLight
{
    Q_OBJECT

public:
    explicit MButtonStyleLightLarge(QObject *parent = nullptr);
    static MButtonStyleLightLarge *global();
    QFont font(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
};

class MButtonStyleLightSmall : public MButtonStyleLight
{
    Q_OBJECT

public:
    explicit MButtonStyleLightSmall(QObject *parent = nullptr);
    static MButtonStyleLightSmall *global();
    QFont font(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
};

class MButtonStyleLink : public MButtonStyleLight
{
    Q_OBJECT

public:
    static MButtonStyleLink *global();
    QColor textColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;

protected:
    using MButtonStyleLight::MButtonStyleLight;
};

class MButtonStyleRound : public MButtonStyleLight
{
    Q_OBJECT

public:
    explicit MButtonStyleRound(QObject *parent = nullptr);
    static MButtonStyleRound *global();
    QMargins paddingInDip() const override;
    double borderRadiusInDip() const override;
};

class MButtonStyleTitleBar : public MButtonStyleLight
{
    Q_OBJECT

public:
    static MButtonStyleTitleBar *global();
    QSize iconSizeInDip() const override;
    double borderRadiusInDip() const override;

protected:
    using MButtonStyleLight::MButtonStyleLight;
};
