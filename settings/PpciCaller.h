// The preamble and postamble characters window PPCI edits one character
// affix of the window that opens it. That window implements PpciCaller for its
// character boxes and opens PPCI with OpenPPCI:
//
//   ws.PpciField = index;                     // which affix
//   OpenPPCI(app, *this, this, runner);       // returns when PPCI has closed
//
// What PPCI edits follows the window state:
//   SettingMode 3 (the reader): affix PpciField (0 to 9) of MsrEdit, 8 bytes,
//     at most 8 characters; a PpciField past 9 stores nothing;
//   any other SettingMode (RFID): PpciField 0 RfidEdit.CodePreamble, any other
//     RfidEdit.CodePostamble, 16 bytes, at most 15 characters.
// PPCI starts from PpciBoxText(PpciField). On an accepted OK it calls
// SetPpciBoxText(PpciField, text) with its text as typed (tokens such as
// "{CR}" kept) and writes the bytes into the working copy; Cancel and its close
// box change nothing. The caller stores its working copy when its own settings
// are saved.
#pragma once

#include <QString>

#include "core/Codes.h"
#include "widgets/ModalRunner.h"

class QWidget;

namespace zolt {

struct AppContext;

class PpciCaller {
 public:
  virtual ~PpciCaller() = default;
  // The text of the character box of affix `field`.
  virtual QString PpciBoxText(Byte field) const = 0;
  // The character box of affix `field` shows `text` (called on OK only).
  virtual void SetPpciBoxText(Byte field, const QString& text) = 0;
};

// Makes PPCI for the affix app.ws.PpciField of `caller`, over `parent`, and
// shows it with `run`; returns when it has closed.
void OpenPPCI(AppContext& app, PpciCaller& caller, QWidget* parent, const ModalRunner& run = ExecModal);

}  // namespace zolt
