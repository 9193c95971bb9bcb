// The start window: start-up, the layout and interface choice, and the hub
// from which every other window and every file and device operation is reached.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "device/transfer/TransferView.h"
#include "widgets/AppContext.h"

class QRadioButton;
class QTimer;

namespace Ui {
class MainMenu;
}

namespace zolt {

class FrmWait;
class TransferEngine;

// The windows the navigation buttons open.
enum class MenuWindow { KB_Layer, KeyLock, MSR, RFID, Tone_Control, KBTCO, Key_Delay };

class MainMenu : public QWidget, public TransferView {
  Q_OBJECT

 public:
  explicit MainMenu(AppContext& app, QWidget* parent = nullptr);
  ~MainMenu() override;

  // Opens a window modally and returns when it is closed. A window that is not
  // registered opens nothing.
  void RegisterWindow(MenuWindow window, std::function<void()> open);

  // What other parts of the program do through the main window.
  void SetOpenHandler(std::function<void()> h) { openHandler_ = std::move(h); }
  void SetSaveHandler(std::function<void()> h) { saveHandler_ = std::move(h); }
  // The engine of the device operations; without one their buttons do nothing.
  void SetTransferEngine(TransferEngine* engine) { engine_ = engine; }
  // How the wait window is shown: modally by default. Tests drive the ticks
  // themselves until the engine closes it.
  void SetWaitWindowRunner(std::function<void(FrmWait&)> run) { waitRunner_ = std::move(run); }

  // MainView
  void SelectCountry(int index) override;
  void SetStatusText(const std::string& text) override;

  // TransferView
  void SetProgressVisible(bool visible) override;
  void SetProgress(int value) override;
  void SetStatusVisible(bool visible) override;
  void SetStatusFontSize(int points) override;
  void AppendStatusText(const std::string& ansi) override;
  std::string StatusText() const override;
  void SetElapsedText(const std::string& text) override;
  void ProcessPendingEvents() override;
  void ProcessPendingEventsExceptInput() override;
  void SetTransferTimerEnabled(bool enabled) override;
  void ShowWaitWindow() override;
  void SetWaitTimerEnabled(bool enabled) override;
  void CloseWaitWindow() override;

  // Start-up.
  void Form_Load();
  void DetectWin9x();
  void SetCountryFromOsLanguage();
  void FillCountryList();

  // Handlers.
  void OptUSB_Click();
  void OptPS2_Click();
  void CmbCountry_Click();
  void CmdKeySetting_Click();
  void CmdKeylock_Click();
  void CmdMsrSetting_Click();
  void CmdRFID_Click();
  void CmdToneSetting_Click();
  void CmdKeydelay_Click();
  void CmdOpen_Click();
  void CmdSave_Click();
  void Command1_Click();
  void CmdExit_Click();
  // Device operations.
  void CmdPAD_Click();
  void CmdRADS_Click();
  void CmdRead_Firmware_Click();
  void TimerGetKey_Timer();

  Ui::MainMenu& ui() { return *ui_; }
  QTimer& TimerGetKey() { return *timerGetKey_; }
  // The wait window while it is shown, else null.
  FrmWait* Wait() { return frmWait_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Open(MenuWindow window);
  // Selects an option in code, running its handler.
  void SelectOption(bool usb);
  void ConnectOption(QRadioButton* option, std::function<void()> handler);
  // Runs a device operation, this window holding still until it has ended.
  void RunOperation(const std::function<void()>& operation);

  AppContext& app_;
  std::unique_ptr<Ui::MainMenu> ui_;
  std::map<MenuWindow, std::function<void()>> windows_;
  std::function<void()> openHandler_;
  std::function<void()> saveHandler_;
  TransferEngine* engine_ = nullptr;
  QTimer* timerGetKey_;
  FrmWait* frmWait_ = nullptr;
  std::function<void(FrmWait&)> waitRunner_;
  bool pressedWhileChecked_ = false;
};

}  // namespace zolt
