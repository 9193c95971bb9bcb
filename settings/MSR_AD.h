// "MSR Advanced": the reader's ten preambles and postambles, as characters
// (edited in PPCI through the working copy MsrEdit) and as scan codes (typed in
// hexadecimal), and the output type that chooses which the keyboard sends.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "settings/PpciCaller.h"
#include "settings/logic/MsrLogic.h"
#include "widgets/ModalRunner.h"
#include "widgets/NoDefaultDialog.h"

class QLineEdit;

namespace Ui {
class MSR_AD;
}

namespace zolt {

struct AppContext;
class HexEntryFilter;

class MSR_AD : public NoDefaultDialog, public PpciCaller {
  Q_OBJECT

 public:
  // `run` shows PPCI.
  MSR_AD(AppContext& app, QWidget* parent = nullptr, ModalRunner run = ExecModal);
  ~MSR_AD() override;

  void Form_Load();
  void OptMOTC_Click();
  void OptMOTS_Click();
  void CmdEdit_Click(int index);
  void CmdOK_Click();
  void CmdExit_Click();

  // PpciCaller: the character box of affix k.
  QString PpciBoxText(Byte field) const override;
  void SetPpciBoxText(Byte field, const QString& text) override;

  Ui::MSR_AD& ui() { return *ui_; }

 private:
  static constexpr int kScanBoxes = 10;
  struct Affix {
    QLineEdit* charBox = nullptr;
    std::array<QLineEdit*, kScanBoxes> scan{};
  };

  void BuildAffixes();
  void ShowMsrAffixMode(bool charMode);

  AppContext& app_;
  ModalRunner run_;
  std::unique_ptr<Ui::MSR_AD> ui_;
  HexEntryFilter* hexFilter_;
  std::array<Affix, kMsrAffixCount> affixes_{};
};

}  // namespace zolt
