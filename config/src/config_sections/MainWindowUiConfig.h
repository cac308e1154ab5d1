#pragma once

#include "application_config/TypedConfigSection.h"

#include <QStringList>

// Order of the profile tabs of the main window and the current one; common.
class MainWindowUiConfig : public TypedConfigSection<MainWindowUiConfig>
{
public:
    static const QString ClassName;

    MainWindowUiConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const MainWindowUiConfig &other) const;
    bool operator!=(const MainWindowUiConfig &other) const { return !(*this == other); }

    QStringList m_profileTabOrder;
    QString m_currentProfileTab;

private:
    static const auto &fields();
};
