// Message boxes and file dialogs shown by Qt.
#pragma once

#include "core/platform/Prompt.h"

#include <QString>

class QWidget;

namespace zolt {

class QtPrompt : public Prompt {
 public:
  explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
  std::optional<std::string> OpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const FileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

// "*.DAT | *.DAT" as a Qt name filter ("*.DAT (*.DAT)").
QString QtNameFilter(const std::string& filter);

}  // namespace zolt
