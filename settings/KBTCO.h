// "TCO and Key Repeat": the keyboard's usage counters, read over USB as the
// window opens and reset in groups, and the key-repeat setting. The window
// binds its controls to KbtcoLogic.
#pragma once

#include <QLineEdit>
#include <QTimer>
#include <array>
#include <memory>

#include "settings/logic/KbtcoLogic.h"
#include "widgets/AppContext.h"
#include "widgets/NoDefaultDialog.h"

namespace Ui {
class KBTCO;
}

namespace zolt {

class KBTCO : public NoDefaultDialog, public KbtcoView {
  Q_OBJECT

 public:
  // The USB link is the one the transfers use; events is the main window,
  // which lets pending window events run while a reply is awaited. The
  // reading starts at once (its first tick comes from the event loop).
  KBTCO(AppContext& app, UsbLink& usb, EventPump& events, QWidget* parent = nullptr);
  ~KBTCO() override;

  KbtcoLogic& logic() { return logic_; }
  Ui::KBTCO& ui() { return *ui_; }
  QTimer& TimerPage() { return timerPage_; }
  // TxtKeyNO(i), or the other boxes by their number after the 68 key boxes.
  QLineEdit& CounterBox(int box) { return *boxes_[static_cast<std::size_t>(box)]; }

  // KbtcoView
  void SetRepeatOption(bool yes) override;
  bool RepeatOptionYes() const override;
  void SetPageTimer(bool on) override;
  void ShowCounterText(int box, const std::string& text) override;
  void Unload() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  QWidget* FirstFocus() override;

 private:
  void BuildKeyBoxes();

  std::unique_ptr<Ui::KBTCO> ui_;
  KbtcoLogic logic_;
  QTimer timerPage_;
  std::array<QLineEdit*, kTcoBoxCount> boxes_{};
};

}  // namespace zolt
