#pragma once

#include <QImage>
#include <QWidget>

class UserPresenceIcon;
class ViewContext;

// A user's status icon as a 22 x 22 dip widget, painted at its top-left corner.
class UserPresenceIndicatorWidget : public QWidget
{
    Q_OBJECT

public:
    UserPresenceIndicatorWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    UserPresenceIcon *userPresenceIcon() const { return m_userPresenceIcon; }

    QImage drawImage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onUserPresenceIconChanged();

private:
    UserPresenceIcon *m_userPresenceIcon;
    QImage m_image;
};
