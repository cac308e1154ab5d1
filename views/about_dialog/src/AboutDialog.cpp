/*
 * Builds the about dialog's rich text from translated labels and values of the application, Qt and
 * the system, and shows it in one label. The text is composed once, during construction, so later
 * changes to the version or the screen do not reach an open dialog. popup() leaves creation to
 * ToolWidget, which gets a factory and a key made of the class name and the profile name.
 */
#include "AboutDialog.h"

#include "application_config/Profile.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPainter>
#include <QSysInfo>
#include <QVBoxLayout>

using about_dialog_impl::Msg;

namespace {

constexpr int MarginDip = 10;

// Every outside value goes into the rich text escaped.
QString paragraph(const QString &label, const QString &value)
{
    // Only the value is escaped: "a<b" becomes "a&lt;b", while the label goes in as it stands and
    // must be valid rich text.
    return QStringLiteral("<p>") + label + QStringLiteral(": ") + value.toHtmlEscaped() + QStringLiteral("</p>");
}

// Decided by the preprocessor when this source is compiled, whereas the libraries' build type in
// composeHtml() is asked of Qt at run time; the two can differ.
QString applicationBuildType()
{
#ifdef NDEBUG
    return QStringLiteral("Release");
#else
    return QStringLiteral("Debug");
#endif
}

} // namespace

void AboutDialog::popup(ViewContext *viewContext)
{
    // Worked out once and kept for later calls. The tests find the window by the key name
    // "AboutDialog", so a change of this name must be made there too.
    static const QString name =
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("AboutDialog::popup(ViewContext*)"));
    ToolWidget::popup([viewContext] { return new AboutDialog(viewContext); }, viewContext->hostForToolWidget(),
                      ToolWidgetKey(name, viewContext->profile()->profileName()));
}

AboutDialog::AboutDialog(ViewContext *viewContext)
    : QWidget(nullptr)
    , m_viewContext(viewContext)
    , m_infoLabel(new QLabel(this))
{
    setWindowTitle(Msg::about_ombrix_messenger());
    m_infoLabel->setTextFormat(Qt::RichText);
    m_infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    updateInfoLabel();

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(dpi.dipToLogicalX(MarginDip), dpi.dipToLogicalY(MarginDip),
                               dpi.dipToLogicalX(MarginDip), dpi.dipToLogicalY(MarginDip));
    layout->addWidget(m_infoLabel);
}

QString AboutDialog::composeHtml() const
{
    QString html;
    // __DATE__ is the day this source was compiled, which can be older than the rest of the
    // program after an incremental build.
    html += paragraph(Msg::version(), QCoreApplication::applicationVersion() + QLatin1Char(' ') +
                                          QString::fromLatin1(__DATE__));
    html += QStringLiteral("<p>") + Msg::app_build() + QStringLiteral(": ") + applicationBuildType() +
            QStringLiteral(" / ") + Msg::libs_build() + QStringLiteral(": ") +
            (QLibraryInfo::isDebugBuild() ? QStringLiteral("Debug") : QStringLiteral("Release")) +
            QStringLiteral("</p>");
    html += paragraph(Msg::network_protocol_version(), QString::number(NetworkProtocolVersion));
    html += composeSystemInfoHtml();
    return html;
}

QString AboutDialog::composeSystemInfoHtml() const
{
    QString html = QStringLiteral("<h4>") + Msg::system_info() + QStringLiteral("</h4>");
    const QByteArray bootId = QSysInfo::bootUniqueId();
    // Qt returns an empty id where the system offers none; the row is then left out, and Build ABI
    // comes first below the heading.
    if (!bootId.isEmpty())
        html += paragraph(Msg::boot_unique_id(), QString::fromUtf8(bootId));
    html += paragraph(Msg::build_abi(), QSysInfo::buildAbi());
    html += QStringLiteral("<p>") + Msg::build_cpu() + QStringLiteral(": ") +
            QSysInfo::buildCpuArchitecture().toHtmlEscaped() + QStringLiteral(" / ") + Msg::current_cpu() +
            QStringLiteral(": ") + QSysInfo::currentCpuArchitecture().toHtmlEscaped() + QStringLiteral("</p>");
    html += paragraph(Msg::machine_host_name(), QSysInfo::machineHostName());
    html += paragraph(Msg::os(), QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType() +
                                     QLatin1Char(' ') + QSysInfo::kernelVersion());
    // Each single-value arg() fills the lowest-numbered placeholder left, so the calls must follow
    // the order %1 to %6; the last call fills %7 and %8 together. The format 'g' with 6 digits
    // drops trailing zeros: a ratio of 1 gives "1", and 1.25 gives "1.25".
    html += QStringLiteral("<p>DPI: %1 %2/%3, %4 %5/%6, %7 %8</p>")
                .arg(Msg::logical())
                .arg(logicalDpiX())
                .arg(logicalDpiY())
                .arg(Msg::physical())
                .arg(physicalDpiX())
                .arg(physicalDpiY())
                .arg(Msg::scale(), QString::number(devicePixelRatioF(), 'g', 6));
    return html;
}

void AboutDialog::updateInfoLabel()
{
    m_infoLabel->setText(composeHtml());
}

void AboutDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Paints the whole dialog in the palette's Base colour, the one used behind text in entry
    // fields, instead of the usual window colour.
    painter.fillRect(rect(), palette().color(QPalette::Base));
}
