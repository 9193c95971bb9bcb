// How a window shows a window it opens: modally, returning when that
// window has closed. The program uses ExecModal; a test hands in a runner that
// works the window's controls and closes it, so nothing blocks.
#pragma once

#include <QDialog>
#include <functional>

namespace zolt {

using ModalRunner = std::function<void(QDialog&)>;

inline void ExecModal(QDialog& window) { window.exec(); }

}  // namespace zolt
