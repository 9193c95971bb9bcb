// The keyboard parameter window (PS/2): the key delay and the reader's
// character delay on sliders, and key repeat. "Save Setting" stores them and
// the window stays open; "Previous" and the close box leave it.
#pragma once

#include <memory>

#include "widgets/AppContext.h"
#include "widgets/NoDefaultDialog.h"

namespace Ui {
class Key_Delay;
}

namespace zolt {

class Key_Delay : public NoDefaultDialog {
  Q_OBJECT

 public:
  explicit Key_Delay(AppContext& app, QWidget* parent = nullptr);
  ~Key_Delay() override;

  // Handlers.
  void Form_Load();
  void Slider_ScanCode_Time_Change();
  void Slider_AsciiCode_Time_Change();
  void CmdOK_Click();
  void cmdPrevious_Click();

  Ui::Key_Delay& ui() { return *ui_; }

 protected:
  QWidget* FirstFocus() override;

 private:
  AppContext& app_;
  std::unique_ptr<Ui::Key_Delay> ui_;
};

}  // namespace zolt
