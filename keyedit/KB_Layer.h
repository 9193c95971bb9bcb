// The key matrix window: the 68 keys of the keyboard captioned from their
// definitions in the current layer, the layer switch, a preview of the key
// under the pointer. A click on a key picks it and closes the window; the
// caller then opens the key definition window.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/Codes.h"
#include "widgets/AppContext.h"
#include "widgets/NoDefaultDialog.h"

class QPushButton;

namespace Ui {
class KB_Layer;
}

namespace zolt {

class KB_Layer : public NoDefaultDialog {
  Q_OBJECT

 public:
  explicit KB_Layer(AppContext& app, QWidget* parent = nullptr);
  ~KB_Layer() override;

  // The key picked before the window closed; 0 when none was ("Previous
  // Menu", the close box).
  int PickedKey() const { return pickedKey_; }
  // The key whose button has the focus when the window opens: the key just
  // edited, when the window comes back from that key's definition window.
  // 0, as at the first opening: key 1. A key picked on the window counts too,
  // should the window be shown again.
  void SetFocusKey(int key) { focusKey_ = key; }
  QPushButton* CmdKBKey(int index) const;
  Ui::KB_Layer& ui() { return *ui_; }

  void SetKeyCaption(int index, const std::string& caption);
  void RefreshKeyCaptions();

  // Handlers.
  void Form_Load();
  void Form_Activate();
  void CmdLayer_Click();
  void CmdKBKey_MouseMove(int index);
  void Form_MouseMove();
  void CmdKBKey_Click(int index);
  void CmdRM_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  QWidget* FirstFocus() override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildKeys();

  AppContext& app_;
  std::unique_ptr<Ui::KB_Layer> ui_;
  std::array<QPushButton*, kKeyCount + 1> keys_{};
  int pickedKey_ = 0;
  int focusKey_ = 0;
};

}  // namespace zolt
