// Going from the key matrix to a key definition window and back, as a loop
// in the caller: each window is shown, closed and gone before the next one
// opens, however many keys are defined.
#pragma once

#include "keyedit/KB_Layer.h"
#include "keyedit/KeyDefinitionWindow.h"
#include "widgets/AppContext.h"
#include "widgets/ModalRunner.h"

namespace zolt {

// Opens the key definition window of ValidCountry(CountryIndex) and returns
// how it was closed. It edits Keys(CurrentKey) of CurrentLayer when
// SettingMode is 1, otherwise KeyLockConfig.Positions(CurrentKey).
DefinitionClose RunKeyDefinitionWindow(AppContext& app, const ModalRunner& run = ExecModal);
// The same with the window of a layout number chosen by the caller (any
// number outside 0 to 7: US).
DefinitionClose RunKeyDefinitionWindow(AppContext& app, int layoutNumber, const ModalRunner& run = ExecModal);

// The key matrix window and, for every key picked on it, the key definition
// window, then the key matrix again after "OK" or "Cancel", with the focus on
// the key just edited. "Previous Menu" or a close box ends it. Both windows
// are shown through the runner.
void RunKeyMatrix(AppContext& app, const ModalRunner& run = ExecModal);

}  // namespace zolt
