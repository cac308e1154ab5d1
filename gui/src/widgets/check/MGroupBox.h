#pragma once

#include "svg_icon/SvgIcon.h"

#include <QWidget>

class InfoButton;
class MCheckBox;
class MLabel;

// The title row of an MGroupBox: optional icon, bold accent title, an optional toggle
// switch and an information button.
class MGroupBoxTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MGroupBoxTitleWidget(QWidget *parent = nullptr);

    void setInfoText(const QString &text);
    void setIcon(const SvgIcon &icon);
    const SvgIcon &icon() const { return m_icon; }
    void adjustLayout();

    MLabel *titleLabel() const { return m_titleLabel; }
    MCheckBox *checkBox() const { return m_checkBox; }
    InfoButton *infoButton() const { return m_infoButton; }

public slots:
    void updateTitleLabelColor();

signals:
    void toggled(bool isChecked);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SvgIcon m_icon;
    MLabel *m_titleLabel;
    MCheckBox *m_checkBox;
    InfoButton *m_infoButton;
};

// A titled section: the content is laid out by the caller below the title; an optional
// toggle switch in the title enables or disables the content.
class MGroupBox : public QWidget
{
    Q_OBJECT

public:
    explicit MGroupBox(const QString &title, QWidget *parent = nullptr);
    explicit MGroupBox(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    void setIcon(const SvgIcon &icon);
    void setInfoText(const QString &text);
    bool isCheckable() const;
    void setCheckable(bool checkable);
    bool isChecked() const;
    void setChecked(bool checked);
    MGroupBoxTitleWidget *titleWidget() const { return m_title; }

    QSize sizeHint() const override;

public slots:
    void adjust();

signals:
    void toggled(bool isChecked);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    MGroupBoxTitleWidget *m_title;
};
