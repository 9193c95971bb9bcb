#include "keyedit/KeyEditNavigation.h"

#include <QApplication>

namespace zolt {

DefinitionClose RunKeyDefinitionWindow(AppContext& app, const DefinitionWindowRunner& run) {
  return RunKeyDefinitionWindow(app, app.cfg.CountryIndex, run);
}

DefinitionClose RunKeyDefinitionWindow(AppContext& app, int layoutNumber, const DefinitionWindowRunner& run) {
  KeyDefinitionWindow window(app, ValidCountry(layoutNumber), QApplication::activeWindow());
  if (run)
    run(window);
  else
    window.exec();
  return window.ClosedBy();
}

void RunKeyMatrix(AppContext& app, const KeyEditRunners& runners) {
  for (;;) {
    int picked = 0;
    {
      KB_Layer matrix(app, QApplication::activeWindow());
      if (runners.matrix)
        runners.matrix(matrix);
      else
        matrix.exec();
      picked = matrix.PickedKey();
    }
    if (picked == 0) return;
    if (RunKeyDefinitionWindow(app, runners.definition) == DefinitionClose::CloseBox) return;
  }
}

}  // namespace zolt
