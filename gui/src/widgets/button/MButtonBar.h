#pragma once

#include <QList>
#include <QWidget>

class MButton;

// A segmented row of buttons on one rounded background; reports clicks by index.
class MButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit MButtonBar(QWidget *parent = nullptr);

    void addButton(MButton *button);
    MButton *addButton(const QString &text);
    QList<MButton *> buttons() const;

signals:
    void buttonClicked(int buttonIndex);

private slots:
    void onButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildLayout();
};
