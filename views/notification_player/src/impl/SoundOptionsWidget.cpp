/*
 * Edits the sound options of one event type and lets the user hear them before they are stored.
 * The controls themselves hold the state: loading fills them from a profile, and both saving and
 * the preview read them back through one method, so what is heard is what would be saved. User
 * edits and programmatic changes alike arrive through the controls' signals, which refresh the
 * dependent controls and then announce the change. Storing happens only when saveTo is called.
 */
#include "impl/SoundOptionsWidget.h"

#include "impl/Msg.h"
#include "impl/NotificationsConfig.h"
#include "impl/SoundPlayer.h"

#include "OptionsPage.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace notification_player_impl {

namespace {

// The browse button's style: the default one with 6 dip of padding on every side.
class SoundFileBrowseButtonStyle : public MButtonStyleBase
{
public:
    using MButtonStyleBase::MButtonStyleBase;

    QMargins paddingInDip() const override { return QMargins(6, 6, 6, 6); }
};

// One replacement dialog shared by all instances of the widget. It starts as an empty function,
// which makes the browse handler use QFileDialog.
SoundOptionsWidget::OpenFileDialog &openFileDialog()
{
    static SoundOptionsWidget::OpenFileDialog dialog;
    return dialog;
}

} // namespace

void SoundOptionsWidget::setOpenFileDialog(const OpenFileDialog &dialog)
{
    openFileDialog() = dialog;
}

SoundOptionsWidget::SoundOptionsWidget(const EventType &eventType, QWidget *parent)
    : QWidget(parent)
    , m_eventType(eventType)
    , m_titleLabel(new MLabel(Msg::sound_volume(), this))
    , m_valueLabel(new MLabel(this))
    , m_listenButton(new MButton(Glyphs::speaker(), Msg::listen(), this))
    , m_volumeSlider(new QSlider(Qt::Horizontal, this))
    , m_customSoundCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::custom_sound(), this))
    , m_browseButton(new MButton(Glyphs::browseFiles(), Msg::browse(), this))
    , m_pathField(new QLineEdit(this))
    , m_errorLabel(new QLabel(this))
{
    m_listenButton->setToolTip(Msg::listen());
    m_listenButton->setStyle(MButtonStyleBase::global());
    m_volumeSlider->setRange(0, 100);
    m_customSoundCheckBox->setWordWrapEnabled(false);
    m_browseButton->setTextVisible(false);
    m_browseButton->setToolTip(Msg::browse());
    m_browseButton->setAccessibleName(Msg::browse());
    m_browseButton->setStyle(new SoundFileBrowseButtonStyle(m_browseButton));
    m_pathField->setPlaceholderText(Msg::custom_sound_file_path());
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    layoutControls();
    connectControls();
    adjustControls();
}

void SoundOptionsWidget::layoutControls()
{
    const DpiInfo dpi(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(dpi.dipToLogicalX(12));
    grid->setVerticalSpacing(dpi.dipToLogicalY(12));
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_titleLabel, 0, 0, Qt::AlignVCenter);
    grid->addWidget(m_volumeSlider, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_valueLabel, 0, 2, Qt::AlignVCenter);
    grid->addWidget(m_listenButton, 0, 3);
    grid->addWidget(m_customSoundCheckBox, 1, 0, Qt::AlignVCenter);
    auto *pathRow = new QHBoxLayout();
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->setSpacing(dpi.dipToLogicalX(12));
    pathRow->addWidget(m_pathField, 1);
    pathRow->addWidget(m_browseButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The path row spans columns 1 to 3, so the field and its button together are as wide as the
    // slider, value and listen button above them.
    grid->addLayout(pathRow, 1, 1, 1, 3);
    grid->addWidget(m_errorLabel, 2, 0, 1, 4);

    m_volumeSlider->setMinimumWidth(dpi.dipToLogicalX(120));
    m_listenButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_listenButton->setMinimumHeight(dpi.dipToLogicalY(32));
    // Both sides use the vertical conversion, which keeps the button square and as high as the
    // path field even if the two axes scale differently.
    m_browseButton->setFixedSize(dpi.dipToLogicalY(32), dpi.dipToLogicalY(32));
    m_pathField->setMinimumHeight(dpi.dipToLogicalY(32));
    // Reserves room for the widest value, so the slider does not change its width while the text
    // goes from "5%" to "100%".
    m_valueLabel->setMinimumWidth(m_valueLabel->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
}

void SoundOptionsWidget::connectControls()
{
    connect(m_listenButton, &MButton::clicked, this, &SoundOptionsWidget::playPreviewSound);
    connect(m_browseButton, &MButton::clicked, this, &SoundOptionsWidget::onBrowseButtonClicked);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &SoundOptionsWidget::onChanged);
    connect(m_customSoundCheckBox, &MCheckBox::toggled, this, &SoundOptionsWidget::onChanged);
    connect(m_pathField, &QLineEdit::textChanged, this, &SoundOptionsWidget::onChanged);
}

// Derives the value text, the enabled states and the error line from the current control values.
// It sets none of the three controls whose signals lead here, so it cannot trigger itself.
void SoundOptionsWidget::adjustControls()
{
    m_titleLabel->setText(Msg::sound_volume());
    m_valueLabel->setText(QString::number(m_volumeSlider->value()) + QLatin1Char('%'));
    m_volumeSlider->setAccessibleName(m_titleLabel->text());
    const bool isCustom = m_customSoundCheckBox->isChecked();
    m_pathField->setEnabled(isCustom);
    m_browseButton->setEnabled(isCustom);

    const QString path = m_pathField->text().trimmed();
    // An error needs the custom sound switched on and a path that is not blank. An empty field is
    // therefore accepted, while a folder is reported like a missing file, because isFile() is
    // false for both.
    const QString error = isCustom && !path.isEmpty() && !QFileInfo(path).isFile() ? Msg::file_not_found() : QString();
    if (error.isEmpty()) {
        m_errorLabel->clear();
        m_errorLabel->hide();
    } else {
        // The label shows rich text, so the message is escaped to keep characters such as "<" or
        // "&" from being read as markup.
        m_errorLabel->setText(QStringLiteral("<span style=\"color: red;\">") + error.toHtmlEscaped()
                              + QStringLiteral("</span>"));
        m_errorLabel->show();
    }
}

// Adjusts first, so that receivers of changed() find the value text, enabled states and error line
// already up to date.
void SoundOptionsWidget::onChanged()
{
    adjustControls();
    emit changed();
}

// Each setter that really alters its control emits a signal, so one load can emit changed() up to
// three times, the first ones while later controls still hold old values. The closing
// adjustControls() covers a load that alters nothing.
void SoundOptionsWidget::loadFrom(const Profile *profile)
{
    const SoundOptionsConfig options = NotificationsConfig::getFrom(profile).soundOptionsConfig(m_eventType);
    // The slider bounds the value to its range of 0 to 100: a stored 250 is shown as 100, and a
    // later save writes 100.
    m_volumeSlider->setValue(options.m_volumeInPercent);
    m_customSoundCheckBox->setChecked(options.m_isUseCustomSoundFileEnabled);
    m_pathField->setText(options.m_customSoundFilePathName.trimmed());
    adjustControls();
}

void SoundOptionsWidget::saveTo(Profile *profile) const
{
    // Works on a copy of the profile's current section, so options stored meanwhile by other parts
    // of the page are kept and only this event type's record is replaced.
    NotificationsConfig config = NotificationsConfig::getFrom(profile);
    config.setSoundOptionsConfig(currentSoundOptions());
    config.saveTo(profile);
}

SoundOptionsConfig SoundOptionsWidget::currentSoundOptions() const
{
    return SoundOptionsConfig(m_eventType, m_volumeSlider->value(), m_customSoundCheckBox->isChecked(),
                              m_pathField->text().trimmed());
}

// Looks up the parent chain for the nearest options page. Without one the result is null, and the
// preview then uses the ringing device of the default audio settings.
const Profile *SoundOptionsWidget::pageProfile() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<OptionsPage *>(w))
            return page->profile();
    }
    return nullptr;
}

void SoundOptionsWidget::playPreviewSound()
{
    SoundPlayer::playSound(currentSoundOptions(), pageProfile());
}

void SoundOptionsWidget::onBrowseButtonClicked()
{
    const QFileInfo current(m_pathField->text().trimmed());
    // Starts in the folder of the current file if that file exists, otherwise in the home folder;
    // an empty or outdated path thus never decides the start folder.
    const QString folder = current.isFile() ? current.absolutePath() : QDir::homePath();
    const QString filter = Msg::sound_files() + QStringLiteral(" (*.wav *.wave);;") + Msg::any_files()
        + QStringLiteral(" (*.*)");
    const QString start = QDir(folder).absolutePath();
    const QString chosen = openFileDialog() ? openFileDialog()(this, Msg::choose_sound_file(), start, filter)
                                            : QFileDialog::getOpenFileName(this, Msg::choose_sound_file(), start, filter);
    // An empty result means the dialog was cancelled: the old path stays and nothing is played.
    if (chosen.isEmpty())
        return;
    // Must come before the preview, which reads the path from this field. Picking the same file
    // again emits no change but is still played.
    m_pathField->setText(chosen);
    playPreviewSound();
}

} // namespace notification_player_impl
