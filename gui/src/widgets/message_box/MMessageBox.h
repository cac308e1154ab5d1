#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

// A simple message panel: an HTML text that takes exactly the height it needs, optional
// widgets under it and a centred row of buttons (by default "Ok", which closes it).
class MMessageBox : public QWidget
{
public:
    explicit MMessageBox(QWidget *parent = nullptr);

    void setHtml(const QString &html);
    void setWidgets(const QList<QWidget *> &widgets);
    void setButtons(const QList<QPushButton *> &buttons);

    QTextBrowser *textBrowser() const { return m_textBrowser; }
    QVBoxLayout *widgetsLayout() const { return m_widgetsLayout; }
    const QList<QPushButton *> &buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTextBrowser *m_textBrowser;
    QVBoxLayout *m_mainLayout;
    QVBoxLayout *m_widgetsLayout;
    QList<QWidget *> m_widgets;
    QHBoxLayout *m_buttonsLayout = nullptr;
    QList<QPushButton *> m_buttons;
};
