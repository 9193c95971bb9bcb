// The tone window: the key-click tone and the reader tone in five decimal
// boxes, each checked against its range whenever its text changes. "Previous
// Menu" stores them and leaves; the close box leaves without storing.
#pragma once

#include <array>
#include <memory>

#include "settings/logic/ToneSettings.h"
#include "widgets/AppContext.h"
#include "widgets/NoDefaultDialog.h"

class QLineEdit;

namespace Ui {
class Tone_Control;
}

namespace zolt {

class Tone_Control : public NoDefaultDialog {
  Q_OBJECT

 public:
  explicit Tone_Control(AppContext& app, QWidget* parent = nullptr);
  ~Tone_Control() override;

  // Handlers.
  void Form_Load();
  void TxtFre_Change() { RangeCheck(0); }
  void TxtVolue_Change() { RangeCheck(1); }
  void TxtDur_Change() { RangeCheck(2); }
  void TxtR_Fre_Change() { RangeCheck(3); }
  void TxtR_Vol_Change() { RangeCheck(4); }
  void CmdExit_Click();

  Ui::Tone_Control& ui() { return *ui_; }

 protected:
 private:
  // A box whose text is over its limit shows "Over Limite" and is emptied.
  void RangeCheck(std::size_t box);

  AppContext& app_;
  std::unique_ptr<Ui::Tone_Control> ui_;
  std::array<QLineEdit*, kToneBoxCount> boxes_{};
};

}  // namespace zolt
