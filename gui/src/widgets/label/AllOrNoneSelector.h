#pragma once

#include <QWidget>

class MLabel;

// The clickable words "All" and "None" above a list of check boxes; only reports clicks.
class AllOrNoneSelector : public QWidget
{
    Q_OBJECT

public:
    explicit AllOrNoneSelector(QWidget *parent = nullptr);

    void setAllEnabled(bool enabled);
    void setNoneEnabled(bool enabled);
    MLabel *allLabel() const { return m_all; }
    MLabel *noneLabel() const { return m_none; }

signals:
    void allClicked();
    void noneClicked();

private:
    MLabel *m_all;
    MLabel *m_none;
};
