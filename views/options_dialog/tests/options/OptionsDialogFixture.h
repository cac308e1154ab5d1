#pragma once

#include "OmbrixOptionsWidget.h"
#include "OptionsPage.h"
#include "impl/GeneralOptionsPage.h"
#include "impl/OptionsPageTabBar.h"
#include "impl/OptionsWidgetImpl.h"
#include "impl/RestoreDefaultsLabel.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "secret_store/SecretStore.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ScriptedKeychain.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace options_dialog_test {

// The real settings file with two profiles, "work" and "home", a scripted secret store,
// no system tray, and a private PulseAudio daemon that tests of the device pages start
// (until then the audio library reaches no server at all).
class OptionsDialogFixture : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        SecretStore::setBackend(testkit::ScriptedKeychain::backendOf(m_keychain));
        ConfigFixture::SetUp();
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Ombrix Client"));
        options_dialog_impl::GeneralOptionsPage::overrideSystemTrayAvailable(false);
        m_work = config()->getOrCreateProfile(QStringLiteral("work"));
        m_home = config()->getOrCreateProfile(QStringLiteral("home"));
    }

    void TearDown() override
    {
        for (const QPointer<QWidget> &widget : std::as_const(m_owned))
            delete widget.data();
        testkit::processEventsFor(0);
        options_dialog_impl::GeneralOptionsPage::overrideSystemTrayAvailable(std::nullopt);
        ConfigFixture::TearDown();
        SecretStore::setBackend({});
    }

    // A dialog of the profile, shown and loaded.
    OmbrixOptionsWidget *open(Profile *profile)
    {
        auto *widget = new OmbrixOptionsWidget(profile, nullptr);
        m_owned.append(widget);
        widget->resize(1000, 700);
        widget->show();
        waitForTurn();
        return widget;
    }

    // Runs the event loop past everything posted so far.
    static void waitForTurn()
    {
        bool passed = false;
        QTimer::singleShot(0, [&passed] { passed = true; });
        EXPECT_TRUE(testkit::waitUntil([&passed] { return passed; }));
    }

    // A page with its controls: built and loaded as when it is first shown.
    template<typename Page>
    static Page *page(OptionsWidget *widget)
    {
        return built(widget, widget->findChild<Page *>());
    }

    static OptionsPage *pageNamed(OptionsWidget *widget, const QString &name)
    {
        for (OptionsPage *page : widget->findChildren<OptionsPage *>()) {
            if (page->name() == name)
                return built(widget, page);
        }
        return nullptr;
    }

    template<typename Page>
    static Page *built(OptionsWidget *widget, Page *page)
    {
        widget->impl()->ensureOptionsPageBuilt(page);
        return page;
    }

    static void apply(OptionsWidget *widget) { widget->impl()->apply(); }
    static void revert(OptionsWidget *widget) { widget->impl()->load(); }
    static void restoreDefaults(OptionsPage *page) { emit page->restoreDefaultsLabel()->clicked(); }

    // The page list as shown: section titles and page titles, in order.
    static QStringList pageList(OptionsWidget *widget)
    {
        QStringList rows;
        const auto *bar = widget->impl()->pageList()->tabBar();
        for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (auto *tab = qobject_cast<options_widget_impl::OptionsPageTab *>(child))
                rows.append(tab->optionsPage()->title());
            else if (auto *label = child->findChild<MLabel *>())
                rows.append(QStringLiteral("[") + label->text() + QStringLiteral("]"));
        }
        return rows;
    }

    // A value of the settings file as a fresh reader sees it.
    static QString stored(const QString &key)
    {
        QSettings settings;
        return settings.value(key, QStringLiteral("<absent>")).toString();
    }

    static QByteArray settingsFileBytes()
    {
        QSettings settings;
        settings.sync();
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<testkit::ScriptedKeychain> m_keychain = std::make_shared<testkit::ScriptedKeychain>();
    testkit::PulseAudioDaemon m_pulse;
    Profile *m_work = nullptr;
    Profile *m_home = nullptr;
    QList<QPointer<QWidget>> m_owned;
};

} // namespace options_dialog_test
