#pragma once

#include <QWidget>

class QLabel;

// The chosen font family shown as a framed, clickable sample at a zoom; a click opens
// the family selection.
class FontPickerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FontPickerWidget(QWidget *parent = nullptr);

    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    int fontZoomPercent() const { return m_fontZoomPercent; }
    void setFontZoomPercent(int percent);
    bool monospacedFontsOnly() const { return m_monospacedFontsOnly; }
    void setMonospacedFontsOnly(bool only);
    void adjustControls();

    QLabel *label() const { return m_label; }

signals:
    void fontFamilyChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onClicked();

private:
    QLabel *m_label;
    QString m_fontFamily;
    int m_fontZoomPercent = 100;
    bool m_monospacedFontsOnly = false;
};
