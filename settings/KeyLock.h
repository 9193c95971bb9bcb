// The key-lock window: the format the key-lock positions send in, what each
// of the positions 0 to 5 sends, and the way to the key definition window of
// a position and to the advanced window of the scan codes. It works on the
// configuration in place.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "widgets/AppContext.h"
#include "widgets/ModalRunner.h"
#include "widgets/NoDefaultDialog.h"

class QPushButton;
class QRadioButton;

namespace Ui {
class KeyLock;
}

namespace zolt {

class KeylockAD;

class KeyLock : public NoDefaultDialog {
  Q_OBJECT

 public:
  // Opens the key definition window of a layout (0 to 7) modally for the
  // key-lock position CurrentKey and returns when it is closed.
  using KeyDefinitionOpener = std::function<void(int layoutNumber)>;

  KeyLock(AppContext& app, KeyDefinitionOpener openKeyDefinition, QWidget* parent = nullptr);
  ~KeyLock() override;

  // How the advanced window is shown: modally by default. Tests script it.
  void SetAdvancedRunner(ModalRunner run) { advancedRunner_ = std::move(run); }

  // Runs when the window is shown, shown again, and when a window opened
  // from it closes.
  void Form_Activate();
  void OptSingle_Click();
  void OptString_Click();
  void CmdKey_Lock_Click(int Index);
  void CmdKAS_Click();
  void CmdRM_Click();

  QPushButton* CmdKey_Lock(int index) const { return cmdKeyLock_.at(static_cast<std::size_t>(index)); }
  // True once the window's close box has unloaded it.
  bool Unloaded() const { return unloaded_; }
  Ui::KeyLock& ui() { return *ui_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RefreshLockButtons();
  void Choose(QRadioButton* option);

  AppContext& app_;
  KeyDefinitionOpener openKeyDefinition_;
  ModalRunner advancedRunner_ = ExecModal;
  std::unique_ptr<Ui::KeyLock> ui_;
  std::array<QPushButton*, 6> cmdKeyLock_{};
  bool unloaded_ = false;
};

// The key-lock window as the main window's button opens it: loaded at its
// first showing and kept loaded after "Previous Menu", so that its option and
// the state of "KeyLock Advanced Settings" carry over; unloaded by its close
// box, so that the next opening loads it afresh.
class KeyLockWindow {
 public:
  KeyLockWindow(AppContext& app, KeyLock::KeyDefinitionOpener openKeyDefinition, QWidget* parent = nullptr);
  ~KeyLockWindow();

  // Activates the window and shows it modally.
  void Open();
  // The loaded window, or null.
  KeyLock* Loaded() const { return window_.get(); }
  // How the window is shown: modally by default. Tests script it.
  void SetRunner(ModalRunner run) { runner_ = std::move(run); }

 private:
  AppContext& app_;
  KeyLock::KeyDefinitionOpener openKeyDefinition_;
  QWidget* parent_;
  ModalRunner runner_ = ExecModal;
  std::unique_ptr<KeyLock> window_;
};

}  // namespace zolt
