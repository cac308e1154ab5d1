#pragma once

#include <QMargins>
#include <QWidget>

class ViewContext;

// A user's stored picture from the user picture cache, inside margins, with corners
// rounded by the widget's smaller side.
class StaticUserPictureWidget : public QWidget
{
    Q_OBJECT

public:
    StaticUserPictureWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }
    const QMargins &imageMargins() const { return m_imageMargins; }
    // Repaints only when the margins differ.
    void setImageMargins(const QMargins &margins);

public slots:
    void onUserPictureChanged(qint64 userId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    QMargins m_imageMargins;
};
