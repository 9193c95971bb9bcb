// Wiring of option (radio) buttons.
#pragma once

#include <functional>

class QAbstractButton;
class QObject;

namespace zolt {

// Selecting the option runs the handler, whether in code, by a click, by the
// keyboard or by an assistive technology's toggle. The connection lasts as
// long as `context`.
void OnSelected(QAbstractButton* option, QObject* context, std::function<void()> handler);

}  // namespace zolt
