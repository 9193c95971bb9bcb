// The wait window shown modally while a device operation runs: it asks the
// operator not to press any key (the keyboard's answers arrive as keys) and
// animates "Loading" or "Writing" with its dots.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class FrmWait;
}

namespace zolt {

class TransferEngine;

class FrmWait : public QDialog {
  Q_OBJECT

 public:
  explicit FrmWait(TransferEngine& engine, QWidget* parent = nullptr);
  ~FrmWait() override;

  // The animation tick (every 333 ms while the window is loaded).
  void Timer1_Timer();
  QTimer& Timer1() { return timer1_; }

  // Closes the window at the end of the operation. Until then the operator
  // cannot close it.
  void Unload();
  bool Unloaded() const { return unloaded_; }

  Ui::FrmWait& ui() { return *ui_; }

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TransferEngine& engine_;
  std::unique_ptr<Ui::FrmWait> ui_;
  QTimer timer1_;
  bool unloaded_ = false;
};

}  // namespace zolt
