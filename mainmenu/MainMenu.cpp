/*
 * Runs start-up and then serves as the hub of the program. Form_Load detects the platform, picks
 * the interface (USB when a HID device is found, else PS/2), fills the layout list, selects the
 * layout that matches the system language and opens a file named on the command line. Navigation
 * buttons set the setting mode and call openers registered with RegisterWindow, while Open and
 * Save call handlers set from outside. Device operations run on the TransferEngine while a
 * WindowHold keeps this window still. The engine reports back through the TransferView members:
 * progress bar, status line, transfer timer and the wait window, whose pointer is set only while
 * ShowWaitWindow runs it.
 */
#include "MainMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <utility>

#include "core/Records.h"
#include "core/UsbIds.h"
#include "core/UsbSearch.h"
#include "core/platform/Razav.h"
#include "core/platform/SystemFacts.h"
#include "device/transfer/TransferEngine.h"
#include "layouts/Layouts.h"
#include "mainmenu/FrmWait.h"
#include "ui_MainMenu.h"
#include "widgets/FormFont.h"
#include "widgets/KeyboardOperation.h"
#include "widgets/Modality.h"
#include "widgets/Options.h"
#include "widgets/QtCodePage.h"

namespace zolt {
namespace {

// The window title is this caption followed by the system's country name in brackets, for example
// "ZOLT V1.00 (ELSE)" when the system language is not in the table.
constexpr const char* kCaption = "ZOLT V1.00";

// Maps a system default language id to a layout index. Several ids may map to one layout, as three
// do to US.
struct LanguageCountry {
  std::uint16_t languageId;
  std::int16_t country;
};

// The system languages whose keyboard layout the program knows.
// clang-format off
constexpr LanguageCountry kLanguages[] = {
    {0x0404, CountryUS},     {0x0409, CountryUS},     {0x0804, CountryUS},    {0x0809, CountryUK},
    {0x040C, CountryFrance}, {0x0407, CountryGermany}, {0x040A, CountrySpain}, {0x0410, CountryItaly},
    {0x041D, CountrySweden}, {0x0411, CountryJapan},
};
// clang-format on

}  // namespace

// The timer has this window as its parent, so Qt deletes it with the window.
MainMenu::MainMenu(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), ui_(std::make_unique<Ui::MainMenu>()), timerGetKey_(new QTimer(this)) {
  UseFormFont(*this);
  ui_->setupUi(this);
  timerGetKey_->setObjectName(QStringLiteral("TimerGetKey"));
  // Only SetTransferTimerEnabled starts or stops it.
  timerGetKey_->setInterval(kTransferTickMs);  // disabled until an operation starts
  connect(timerGetKey_, &QTimer::timeout, this, [this] { TimerGetKey_Timer(); });
  setFixedSize(size());
  // The status line and the progress bar share one place; the bar shows only
  // during a device operation.
  ui_->PBarStatus->hide();
  // A fractional size of 13.5 points; SetStatusFontSize later sets only whole points.
  QFont font = ui_->TxtMessage->font();
  font.setPointSizeF(13.5);
  ui_->TxtMessage->setFont(font);
  // The status line is read, not worked: Tab passes it by, and only the
  // operations write it (the form makes it read-only).
  TakeOutOfTabChain(*ui_->TxtMessage);

  // Both options go through ConnectOption, so a selection runs the handler once and a click on the
  // option already selected runs it again.
  ConnectOption(ui_->OptUSB, [this] { OptUSB_Click(); });
  ConnectOption(ui_->OptPS2, [this] { OptPS2_Click(); });
  // activated fires only on the operator's choice, not on setCurrentIndex, so SelectCountry calls
  // CmbCountry_Click itself.
  connect(ui_->CmbCountry, qOverload<int>(&QComboBox::activated), this, [this] { CmbCountry_Click(); });
  connect(ui_->CmdKeySetting, &QPushButton::clicked, this, [this] { CmdKeySetting_Click(); });
  connect(ui_->CmdKeylock, &QPushButton::clicked, this, [this] { CmdKeylock_Click(); });
  connect(ui_->CmdMsrSetting, &QPushButton::clicked, this, [this] { CmdMsrSetting_Click(); });
  connect(ui_->CmdRFID, &QPushButton::clicked, this, [this] { CmdRFID_Click(); });
  connect(ui_->CmdToneSetting, &QPushButton::clicked, this, [this] { CmdToneSetting_Click(); });
  connect(ui_->CmdKeydelay, &QPushButton::clicked, this, [this] { CmdKeydelay_Click(); });
  connect(ui_->CmdOpen, &QPushButton::clicked, this, [this] { CmdOpen_Click(); });
  connect(ui_->CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
  connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(ui_->CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
  connect(ui_->CmdPAD, &QPushButton::clicked, this, [this] { CmdPAD_Click(); });
  connect(ui_->CmdRADS, &QPushButton::clicked, this, [this] { CmdRADS_Click(); });
  connect(ui_->CmdRead_Firmware, &QPushButton::clicked, this, [this] { CmdRead_Firmware_Click(); });
}

MainMenu::~MainMenu() = default;

// A second registration for the same window replaces the first.
void MainMenu::RegisterWindow(MenuWindow window, std::function<void()> open) { windows_[window] = std::move(open); }

void MainMenu::Form_Load() {
  DetectWin9x();
  app_.ws.OpenCommandLineFile = false;
  ui_->PBarStatus->setMaximum(static_cast<int>(kDeviceImageSize));
  // USB comes first: if no HID device is found, OptUSB_Click shows why and falls back to PS/2.
  SelectOption(true);
  // Any other layer, such as 0, becomes 1.
  if (app_.ws.CurrentLayer != 1 && app_.ws.CurrentLayer != 2) app_.ws.CurrentLayer = 1;
  SetStartKeyParameters(app_.cfg);
  // The list must be filled before SelectCountry. Because it starts with no selection (-1), the
  // first SelectCountry always counts as a change and runs CmbCountry_Click.
  FillCountryList();
  // This sets cfg.CountryIndex and OsCountryName, which the next two lines use.
  SetCountryFromOsLanguage();
  SelectCountry(app_.cfg.CountryIndex);
  setWindowTitle(QStringLiteral("%1 (%2)").arg(kCaption, QString::fromStdString(app_.ws.OsCountryName)));
  ResetConfiguration(app_.cfg);

  std::string name = app_.system.CommandLine();
  // Blanks are removed only to test for emptiness, so a command line of spaces opens nothing.
  std::erase(name, ' ');
  if (!name.empty()) {
    // The flag is set before CmdOpen_Click runs and was cleared at the start of Form_Load.
    app_.ws.OpenCommandLineFile = true;
    CmdOpen_Click();
  }
}

// IsWin9x changes only for the two known platform ids; with no id or another id it keeps its
// value.
void MainMenu::DetectWin9x() {
  const auto platform = app_.system.PlatformId();
  if (!platform) return;
  if (*platform == kPlatformWin9x) app_.ws.IsWin9x = true;
  if (*platform == kPlatformNt) app_.ws.IsWin9x = false;
}

void MainMenu::SetCountryFromOsLanguage() {
  const std::uint16_t id = app_.system.DefaultLanguageId();
  // The first matching id wins.
  for (const auto& l : kLanguages) {
    if (l.languageId == id) {
      app_.cfg.CountryIndex = l.country;
      app_.ws.OsCountryName = kCountryNames[l.country];
      return;
    }
  }
  // With no match the layout is US and the name is "ELSE", which matches no list entry, so
  // CmbCountry_Click adds its own warning.
  app_.ws.OsCountryName = "ELSE";
  app_.cfg.CountryIndex = CountryUS;
  app_.prompt.Message("Your OS Language Is Not Full Suppout Keyboard Layout,Maybe The Setting Will Error");
}

void MainMenu::FillCountryList() {
  // Entries are added in kCountryNames order, so a list index equals a country index.
  for (const char* name : kCountryNames) ui_->CmbCountry->addItem(QString::fromLatin1(name));
  ui_->CmbCountry->setCurrentIndex(-1);  // nothing is selected until start-up selects the layout
}

void MainMenu::SelectCountry(int index) {
  // An index outside the list selects US, as the layout switch treats it.
  index = ValidCountry(index);
  const bool changed = ui_->CmbCountry->currentIndex() != index;
  ui_->CmbCountry->setCurrentIndex(index);
  // Example: the list shows entry 2 and index 2 is asked for, so no message shows, yet the tables
  // of layout 2 are loaded again.
  if (changed) {
    CmbCountry_Click();
  } else {
    // The entry was selected already: nothing to tell the operator again, but
    // the tables must be those of the entry.
    app_.cfg.CountryIndex = static_cast<std::int16_t>(index);
    app_.layouts.LoadCountryTables(index);
  }
}

void MainMenu::SetStatusText(const std::string& text) { ui_->TxtMessage->setText(AnsiToQString(text)); }

void MainMenu::CmbCountry_Click() {
  // Reads the list's selection, not an argument, so callers set the list first.
  const int index = ui_->CmbCountry->currentIndex();
  app_.cfg.CountryIndex = static_cast<std::int16_t>(index);
  app_.layouts.LoadCountryTables(index);
  // Compares the shown name with the system's; with "ELSE" every choice differs and the warning
  // shows.
  if (ui_->CmbCountry->currentText().toStdString() != app_.ws.OsCountryName)
    app_.prompt.Message(
        "Selected keyboard layout is not the same as OS setting\rThe characters display maybe not correct",
        MsgButtons::Ok, MsgIcon::Information);
}

void MainMenu::ConnectOption(QRadioButton* option, std::function<void()> handler) {
  // However the option comes to be selected (mouse, keyboard, an assistive
  // technology's toggle, the program), its handler runs once.
  OnSelected(option, this, handler);
  // Clicked while it was selected already, it runs again (USB searches anew).
  connect(option, &QRadioButton::pressed, this, [this, option] { pressedWhileChecked_ = option->isChecked(); });
  connect(option, &QRadioButton::clicked, this, [this, handler] {
    // exchange clears the flag, so a later click cannot reuse a stale value.
    if (std::exchange(pressedWhileChecked_, false)) handler();
  });
}

void MainMenu::SelectOption(bool usb) {
  QRadioButton* option = usb ? ui_->OptUSB : ui_->OptPS2;
  // Checking an unselected option runs its handler through OnSelected; an option already selected
  // gets a direct call instead, so the handler runs on every call.
  if (!option->isChecked()) {
    option->setChecked(true);  // its handler runs
  } else if (usb) {
    OptUSB_Click();
  } else {
    OptPS2_Click();
  }
}

void MainMenu::OptUSB_Click() {
  app_.ws.UseUsb = true;
  const UsbSearchResult search = app_.FindHidDevice();
  if (!search.found) {
    app_.prompt.Message(UsbNotUsableMessage(search), MsgButtons::Ok, MsgIcon::Information);
    // Falls back to PS/2, whose handler clears UseUsb and does not search, so the fallback cannot
    // loop.
    SelectOption(false);
  }
}

void MainMenu::OptPS2_Click() { app_.ws.UseUsb = false; }

void MainMenu::Open(MenuWindow window) {
  const auto it = windows_.find(window);
  // A window that was never registered, or was registered with an empty function, opens nothing.
  if (it != windows_.end() && it->second) it->second();
}

void MainMenu::CmdKeySetting_Click() {
  // The mode is set before the window opens, so the window finds it in place.
  app_.ws.SettingMode = SettingKey;
  Open(MenuWindow::KB_Layer);
}

void MainMenu::CmdKeylock_Click() {
  app_.ws.SettingMode = SettingKeyLock;
  Open(MenuWindow::KeyLock);
}

void MainMenu::CmdMsrSetting_Click() {
  app_.ws.SettingMode = SettingMsr;
  Open(MenuWindow::MSR);
}

void MainMenu::CmdRFID_Click() {
  app_.ws.SettingMode = SettingRfid;
  Open(MenuWindow::RFID);
}

void MainMenu::CmdToneSetting_Click() { Open(MenuWindow::Tone_Control); }

// The USB interface opens KBTCO; PS/2 opens Key_Delay.
void MainMenu::CmdKeydelay_Click() { Open(app_.ws.UseUsb ? MenuWindow::KBTCO : MenuWindow::Key_Delay); }

void MainMenu::CmdOpen_Click() {
  if (openHandler_) openHandler_();
}

void MainMenu::CmdSave_Click() {
  if (saveHandler_) saveHandler_();
}

void MainMenu::Command1_Click() {
  // Opens and at once closes the USB keyboard with the test ids.
  app_.razav.openusbkb(TestVendorId, TestProductId);
  app_.razav.closeusbkb();
}

void MainMenu::CmdExit_Click() {
  hide();
  // Quit may be empty; the window is hidden either way.
  if (app_.Quit) app_.Quit();
}

void MainMenu::closeEvent(QCloseEvent* event) {
  // The close box ends the program as "Exit" does.
  event->accept();
  if (app_.Quit) app_.Quit();
}

void MainMenu::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only a show made by the program arranges the window; a spontaneous one from the window system,
  // such as a restore, leaves it as it is.
  if (!event->spontaneous()) ArrangeForOpening(*this);
}

void MainMenu::keyPressEvent(QKeyEvent* event) {
  // Keys that PressFocusedButton does not take go to the default handling.
  if (!PressFocusedButton(*this, *event)) QWidget::keyPressEvent(event);
}

void MainMenu::CmdPAD_Click() {
  RunOperation([this] { engine_->CmdPAD_Click(); });
}

void MainMenu::CmdRADS_Click() {
  RunOperation([this] { engine_->CmdRADS_Click(); });
}

void MainMenu::CmdRead_Firmware_Click() {
  RunOperation([this] { engine_->CmdRead_Firmware_Click(); });
}

void MainMenu::RunOperation(const std::function<void()>& operation) {
  // With no engine the operation is skipped and nothing is held.
  if (!engine_) return;
  // From the press to the operation's end none of this window's commands
  // acts, by any route: also while no modal window is up, as while the
  // operator's keys come up before the wait window shows.
  const WindowHold hold(*this);
  operation();
}

void MainMenu::TimerGetKey_Timer() {
  if (engine_) engine_->TimerGetKey_Timer();
}

void MainMenu::SetProgressVisible(bool visible) { ui_->PBarStatus->setVisible(visible); }

void MainMenu::SetProgress(int value) { ui_->PBarStatus->setValue(value); }

void MainMenu::SetStatusVisible(bool visible) { ui_->TxtMessage->setVisible(visible); }

void MainMenu::SetStatusFontSize(int points) {
  QFont font = ui_->TxtMessage->font();
  font.setPointSize(points);
  ui_->TxtMessage->setFont(font);
}

void MainMenu::AppendStatusText(const std::string& ansi) {
  std::string visible = ansi;
  // For example "OK\0" appends "OK".
  std::erase(visible, '\0');  // a zero byte adds nothing
  ui_->TxtMessage->setText(ui_->TxtMessage->text() + AnsiToQString(visible));
}

std::string MainMenu::StatusText() const { return QStringToAnsi(ui_->TxtMessage->text()); }

void MainMenu::SetElapsedText(const std::string& text) { ui_->Label1->setText(AnsiToQString(text)); }

void MainMenu::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void MainMenu::ProcessPendingEventsExceptInput() {
  // Input events stay queued, so the operator's keys cannot act mid-operation.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainMenu::SetTransferTimerEnabled(bool enabled) {
  if (enabled)
    timerGetKey_->start();
  else
    timerGetKey_->stop();
}

void MainMenu::ShowWaitWindow() {
  // Returns at once when there is no engine or a wait window is already up.
  if (!engine_ || frmWait_) return;
  FrmWait wait(*engine_, this);
  frmWait_ = &wait;
  // FrmWait refuses Close and Escape until Unload, so exec returns only after CloseWaitWindow; a
  // runner returns when it chooses.
  if (waitRunner_)
    waitRunner_(wait);
  else
    wait.exec();
  // Cleared before the window on the stack is destroyed, so the wait-timer and close calls
  // afterwards do nothing.
  frmWait_ = nullptr;
}

void MainMenu::SetWaitTimerEnabled(bool enabled) {
  if (!frmWait_) return;
  if (enabled)
    frmWait_->Timer1().start();
  else
    frmWait_->Timer1().stop();
}

void MainMenu::CloseWaitWindow() {
  if (frmWait_) frmWait_->Unload();
}

}  // namespace zolt
