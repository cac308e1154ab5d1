#include "typography/Typography.h"

#include <QFontDatabase>
#include <QGuiApplication>

Typography *Typography::global()
{
    static Typography instance;
    return &instance;
}

QFont Typography::monospacedFont() const
{
    static const QString robotoMono = QStringLiteral("Roboto Mono");
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontDatabase::families().contains(robotoMono, Qt::CaseSensitive))
        font.setFamily(robotoMono);
    font.setPointSizeF(QGuiApplication::font().pointSizeF());
    return font;
}
