/*
 * Keeps the controls and the settings in step, both ways. The constructor fills the controls,
 * connects them, and then listens to Changed, so a change made here or elsewhere is shown by
 * filling all of them again. The flag m_showing marks such filling, and the handlers write nothing
 * while it is set. The progress page stays out of this: its content is made once, when its tab is
 * first in view.
 */
#include "ucorner.h"
#include "ui_ucorner.h"

#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The start level box: levels 1 to 8, then "where the child stopped".
constexpr int WhereLeftIndex = 8;
// The pause box's seconds, in the box's order.
constexpr std::array<int, 3> PauseChoices{10, 5, 3};
// The language box: Russian, English, as the system (settings::Language's
// 1, 2 and 0).
constexpr std::array<int, 3> LanguageChoices{1, 2, 0};
// Room for every page, the chart's too.
constexpr QSize CornerSize{720, 560};

// Level 3 is index 2; a level outside 1 to 8 selects the last entry, "where the child stopped".
int startIndex(int level)
{
    return level >= 1 && level <= WhereLeftIndex ? level - 1 : WhereLeftIndex;
}

// The help box shows the choices of settings::HelpDelayChoices in order; a
// value of none of them is the default.
int helpIndex(int seconds)
{
    const auto &choices = settings::HelpDelayChoices;
    const auto found = std::find(choices.begin(), choices.end(), seconds);
    // The default has to be one of the choices: if it were not, the index returned would lie one
    // past the last entry.
    const auto fallback = std::find(choices.begin(), choices.end(), settings::HelpDelay.fallback);
    return static_cast<int>((found != choices.end() ? found : fallback) - choices.begin());
}

// 5 seconds gives index 1; a value the box does not offer is shown as its first entry, 10 seconds.
int pauseIndex(int seconds)
{
    for (size_t i = 0; i < PauseChoices.size(); ++i)
        if (PauseChoices[i] == seconds)
            return static_cast<int>(i);
    return 0;
}
} // namespace

TCornerForm::TCornerForm(settings::TSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_ui(std::make_unique<Ui::TCornerForm>())
{
    m_ui->setupUi(this);
    resize(CornerSize);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    // The first filling comes before the controls are connected, and Changed is connected last,
    // when there is something to refresh.
    showSettings();
    bindControls();
    connect(&m_settings, &settings::TSettings::Changed, this, [this] { showSettings(); });
    connect(m_ui->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->QuitButton, &QPushButton::clicked, this, &TCornerForm::QuitAsked);
    // Coming back to the tab is harmless, since makeProgressPage does nothing once its maker has
    // been used.
    connect(m_ui->Pages, &QTabWidget::currentChanged, this, [this] {
        if (m_ui->Pages->currentWidget() == m_ui->ProgressPage)
            makeProgressPage();
    });
}

// Defined here because the header only declares Ui::TCornerForm, and unique_ptr needs the whole
// type to delete it.
TCornerForm::~TCornerForm() = default;

// The language changed, from this window too: every text again.
void TCornerForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showSettings();
    }
    QDialog::changeEvent(event);
}

void TCornerForm::showSettings()
{
    // The setters below emit their signals at once. Without the flag a value shown as a substitute
    // would be stored: a pause of 7 seconds, shown as 10, would become 10 just by opening the
    // window.
    m_showing = true;
    const int start = m_settings.Get(settings::StartLevel);
    m_ui->StartLevelBox->setCurrentIndex(startIndex(start));
    const int set = m_settings.Get(settings::LevelSet);
    // The entries of this box come from the form, so the limit is its own count; a set it does not
    // have is shown as the first.
    m_ui->LevelSetBox->setCurrentIndex(set >= 0 && set < m_ui->LevelSetBox->count() ? set : 0);
    m_ui->PauseBox->setCurrentIndex(pauseIndex(m_settings.Get(settings::PauseSeconds)));
    m_ui->HelpDelayBox->setCurrentIndex(helpIndex(m_settings.Get(settings::HelpDelay)));
    m_ui->HelpHandBox->setChecked(m_settings.Get(settings::HelpHand));
    const int mode = m_settings.Get(settings::SwitchesMode);
    m_ui->SwitchesModeBox->setCurrentIndex(mode >= 0 && mode <= 2 ? mode : 0);
    // Stored in milliseconds, shown in seconds: 1500 appears as 1.5.
    m_ui->SwitchesStepBox->setValue(m_settings.Get(settings::SwitchesStepMs) / 1000.0);
    m_ui->SwitchesRepeatBox->setValue(m_settings.Get(settings::SwitchesRepeatMs) / 1000.0);
    m_ui->SwitchesChooseCellBox->setChecked(m_settings.Get(settings::SwitchesChooseCell));
    const int language = m_settings.Get(settings::Language);
    const auto chosen = std::find(LanguageChoices.begin(), LanguageChoices.end(), language);
    // The order of the box differs from the stored numbers: 1 is index 0, 2 is index 1, and 0 or
    // an unknown number is index 2, the system's language.
    m_ui->LanguageBox->setCurrentIndex(
        chosen == LanguageChoices.end() ? 2 : int(chosen - LanguageChoices.begin()));
    m_ui->EffectsBox->setChecked(m_settings.Get(settings::Effects));
    m_ui->VoiceBox->setChecked(m_settings.Get(settings::Voice));
    const bool kiosk = m_settings.Get(settings::Kiosk);
    m_ui->KioskBox->setChecked(kiosk);
    // A kiosk is always full screen.
    m_ui->FullScreenBox->setChecked(kiosk || m_settings.Get(settings::FullScreen));
    // The tick forced by the kiosk is never written to FullScreen, as m_showing is still set, so
    // leaving the kiosk shows the stored choice again.
    m_ui->FullScreenBox->setEnabled(!kiosk);
    m_showing = false;
}

void TCornerForm::bindControls()
{
    // Wraps a handler so that it runs only for a change made by the user. The flag is read when
    // the signal comes, not when it is connected, and the generic argument lets one wrapper serve
    // indexes, ticks and seconds.
    const auto choose = [this](auto apply) {
        return [this, apply](auto value) {
            if (!m_showing)
                apply(value);
        };
    };
    // The reverse of startIndex: index 2 stores level 3, and index 8 stores the mark for "where
    // the child stopped".
    connect(m_ui->StartLevelBox, &QComboBox::currentIndexChanged, this, choose([this](int index) {
                m_settings.Set(settings::StartLevel,
                               index == WhereLeftIndex ? settings::StartWhereLeft : index + 1);
            }));
    connect(m_ui->LevelSetBox, &QComboBox::currentIndexChanged, this,
            choose([this](int index) { m_settings.Set(settings::LevelSet, index); }));
    // Reads the same array that pauseIndex searches, so index 1 stores 5 seconds. The entries of
    // the box must match the array in order and number, or at() throws on an index past its end.
    connect(m_ui->PauseBox, &QComboBox::currentIndexChanged, this, choose([this](int index) {
                m_settings.Set(settings::PauseSeconds,
                               PauseChoices.at(static_cast<size_t>(index)));
            }));
    connect(m_ui->HelpDelayBox, &QComboBox::currentIndexChanged, this, choose([this](int index) {
                m_settings.Set(settings::HelpDelay,
                               settings::HelpDelayChoices.at(static_cast<size_t>(index)));
            }));
    connect(m_ui->HelpHandBox, &QCheckBox::toggled, this,
            choose([this](bool on) { m_settings.Set(settings::HelpHand, on); }));
    connect(m_ui->SwitchesModeBox, &QComboBox::currentIndexChanged, this,
            choose([this](int index) { m_settings.Set(settings::SwitchesMode, index); }));
    // Rounds instead of cutting off: a product a hair below 1150 must give 1150, not 1149.
    const auto ms = [](double seconds) { return static_cast<int>(std::lround(seconds * 1000)); };
    connect(m_ui->SwitchesStepBox, &QDoubleSpinBox::valueChanged, this, choose([this, ms](double s) {
                m_settings.Set(settings::SwitchesStepMs, ms(s));
            }));
    connect(m_ui->SwitchesRepeatBox, &QDoubleSpinBox::valueChanged, this,
            choose([this, ms](double s) { m_settings.Set(settings::SwitchesRepeatMs, ms(s)); }));
    connect(m_ui->SwitchesChooseCellBox, &QCheckBox::toggled, this,
            choose([this](bool on) { m_settings.Set(settings::SwitchesChooseCell, on); }));
    connect(m_ui->LanguageBox, &QComboBox::currentIndexChanged, this, choose([this](int index) {
                m_settings.Set(settings::Language, LanguageChoices.at(static_cast<size_t>(index)));
            }));
    connect(m_ui->EffectsBox, &QCheckBox::toggled, this,
            choose([this](bool on) { m_settings.Set(settings::Effects, on); }));
    connect(m_ui->VoiceBox, &QCheckBox::toggled, this,
            choose([this](bool on) { m_settings.Set(settings::Voice, on); }));
    connect(m_ui->FullScreenBox, &QCheckBox::toggled, this,
            choose([this](bool on) { m_settings.Set(settings::FullScreen, on); }));
    // The full screen box is not touched here; showSettings ticks and locks it when Changed
    // arrives.
    connect(m_ui->KioskBox, &QCheckBox::toggled, this,
            choose([this](bool on) { m_settings.Set(settings::Kiosk, on); }));
}

// If the tab is already in view, currentChanged will not come for it, so the page is made right
// away.
void TCornerForm::SetProgressPage(PageMaker make)
{
    m_makeProgressPage = std::move(make);
    if (m_ui->Pages->currentWidget() == m_ui->ProgressPage)
        makeProgressPage();
}

void TCornerForm::makeProgressPage()
{
    if (!m_makeProgressPage)
        return;
    // The maker is emptied before it is called, so it runs once for each SetProgressPage, even if
    // the call leads back here or returns nullptr.
    const PageMaker make = std::exchange(m_makeProgressPage, {});
    if (QWidget *page = make(m_ui->ProgressPage))
        m_ui->ProgressLayout->addWidget(page);
}

// The tab widget takes ownership of the page. The title is not part of the form, so retranslateUi
// leaves it as given when the language changes.
void TCornerForm::AddPage(QWidget *page, const QString &title)
{
    m_ui->Pages->addTab(page, title);
}
