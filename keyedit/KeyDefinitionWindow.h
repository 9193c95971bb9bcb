// The key definition window of one layout (KB_Define_EN to KB_Define_JP):
// the on-screen keyboard of the layout, the mode options, the latching Shift,
// Ctrl and Alt buttons and the definition's text. It edits through a
// KeyDefinitionEditor and opens no other window; whoever opens it asks it how
// it was closed.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "keyedit/logic/DefinitionWindows.h"
#include "keyedit/logic/KeyDefinitionEditor.h"
#include "widgets/AppContext.h"
#include "widgets/DefinitionBoxAdapter.h"
#include "widgets/NoDefaultDialog.h"

class QPushButton;

namespace Ui {
class KeyDefinitionWindow;
}

namespace zolt {

class LatchButton;

// How a key definition window was closed.
enum class DefinitionClose { OK, Cancel, CloseBox };

class KeyDefinitionWindow : public NoDefaultDialog {
  Q_OBJECT

 public:
  // The window of a layout number; any number outside 0 to 7 gives the US one.
  KeyDefinitionWindow(AppContext& app, int layoutNumber, QWidget* parent = nullptr);
  ~KeyDefinitionWindow() override;

  const DefinitionWindowInfo& Info() const { return info_; }
  int FormCountry() const { return info_.FormCountry; }
  DefinitionClose ClosedBy() const { return closedBy_; }
  KeyDefinitionEditor& Editor() { return *editor_; }
  Ui::KeyDefinitionWindow& ui() { return *ui_; }

  QPushButton* CmdKB_Key(int index) const;
  int KeyCount() const { return static_cast<int>(keys_.size()); }
  LatchButton* Latch(GroupPair pair, int index) const { return latches_[static_cast<int>(pair)][index & 1]; }

  // Captions every on-screen key from the layout's table.
  void Form_Load();
  // Loads the definition; runs when the window is first shown.
  void Form_Activate();
  // Captions the letter keys with their upper or lower legends.
  void ShowLetterCaptions(bool upper);

 protected:
  void showEvent(QShowEvent* event) override;
  QWidget* FirstFocus() override;

 private:
  void BuildKeyboard();
  void FitDefinitionBox();
  void SetKeyCaption(int index, const std::string& legendCaption);
  // Runs an editing step and shows its result on the controls.
  template <typename Step>
  void Handle(Step step) {
    step();
    SyncControls();
  }
  void SyncControls();
  void Close(DefinitionClose how);

  AppContext& app_;
  const DefinitionWindowInfo& info_;
  std::unique_ptr<Ui::KeyDefinitionWindow> ui_;
  std::unique_ptr<DefinitionBoxAdapter> box_;
  std::unique_ptr<KeyDefinitionEditor> editor_;
  std::vector<QPushButton*> keys_;
  std::array<std::array<LatchButton*, 2>, kGroupPairCount> latches_{};
  DefinitionClose closedBy_ = DefinitionClose::CloseBox;
  bool activated_ = false;
};

}  // namespace zolt
