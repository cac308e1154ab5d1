#pragma once

#include <QWidget>

class MButton;
class QLabel;
class ViewContext;

namespace server_health_view_kit_impl {

class RemindIntervalWidget;

// The warning that the server's free disk space is low, with the choice of when to be
// reminded again; one per profile, as a tool widget.
class OmbrixServerLowDiskSpaceWarningDialog : public QWidget
{
    Q_OBJECT

public:
    OmbrixServerLowDiskSpaceWarningDialog(ViewContext *viewContext, float freeDiskSpaceInPercent);

    // Shows the profile's warning, or raises the open one (which keeps its percentage).
    static OmbrixServerLowDiskSpaceWarningDialog *popup(ViewContext *viewContext, float freeDiskSpaceInPercent);

    // Rich text; the percentage with one digit after a point in every language.
    QString createErrorText() const;

    float freeDiskSpaceInPercent() const { return m_freeDiskSpaceInPercent; }
    RemindIntervalWidget *remindIntervalWidget() const { return m_remindIntervalWidget; }
    MButton *closeButton() const { return m_closeButton; }
    QLabel *textLabel() const { return m_textLabel; }

signals:
    // The chosen remind interval, whichever way the warning closes.
    void isAboutToClose(qint64 remindIntervalInMillis);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ViewContext *m_viewContext;
    float m_freeDiskSpaceInPercent;
    QLabel *m_textLabel;
    RemindIntervalWidget *m_remindIntervalWidget;
    MButton *m_closeButton;
};

} // namespace server_health_view_kit_impl
