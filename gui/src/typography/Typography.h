#pragma once

#include <QFont>

// The process-wide source of the application's fonts.
class Typography
{
public:
    static Typography *global();

    QFont monospacedFont() const;

private:
    Typography() = default;
    Q_DISABLE_COPY(Typography)
};
