/*
 * Opens the key definition and key matrix windows modally through the caller's runner. The matrix
 * loop reopens the matrix after each definition window, and ends when no key is picked or the
 * definition window is shut by its close box.
 */
#include "keyedit/KeyEditNavigation.h"
#include "core/Records.h"

#include <QApplication>

namespace zolt {

DefinitionClose RunKeyDefinitionWindow(AppContext& app, const ModalRunner& run) {
  return RunKeyDefinitionWindow(app, app.cfg.CountryIndex, run);
}

DefinitionClose RunKeyDefinitionWindow(AppContext& app, int layoutNumber, const ModalRunner& run) {
  KeyDefinitionWindow window(app, ValidCountry(layoutNumber), QApplication::activeWindow());
  run(window);
  return window.ClosedBy();
}

void RunKeyMatrix(AppContext& app, const ModalRunner& run) {
  int picked = 0;
  for (;;) {
    {
      // Made anew each time round; it opens on the key just edited.
      KB_Layer matrix(app, QApplication::activeWindow());
      matrix.SetFocusKey(picked);
      run(matrix);
      picked = matrix.PickedKey();
    }
    if (picked == 0) return;
    // OK and Cancel lead back to the matrix, focused on the key just edited.
    if (RunKeyDefinitionWindow(app, run) == DefinitionClose::CloseBox) return;
  }
}

}  // namespace zolt
