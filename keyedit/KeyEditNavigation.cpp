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
  for (;;) {
    int picked = 0;
    {
      KB_Layer matrix(app, QApplication::activeWindow());
      run(matrix);
      picked = matrix.PickedKey();
    }
    if (picked == 0) return;
    if (RunKeyDefinitionWindow(app, run) == DefinitionClose::CloseBox) return;
  }
}

}  // namespace zolt
