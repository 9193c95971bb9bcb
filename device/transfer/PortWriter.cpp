/*
 * Keeps port access open per operation on the 9x family and for the whole run otherwise, and
 * follows each byte with the hook's pause.
 */
#include "device/transfer/PortWriter.h"

namespace zolt {

PortWriter::PortWriter(PortIo& io, KeyboardHook& hook, const WindowState& ws) : io_(io), hook_(hook), ws_(ws) {}

PortWriter::~PortWriter() {
  if (open_) io_.Close();
}

bool PortWriter::Begin(std::string& error) {
  if (open_) {
    if (!ws_.IsWin9x) return true;
    io_.Close();  // the driver of the 9x family lives for one operation
    open_ = false;
  }
  open_ = io_.Open(error);
  return open_;
}

void PortWriter::End() {
  if (open_ && ws_.IsWin9x) {
    io_.Close();
    open_ = false;
  }
}

void PortWriter::Write(std::uint16_t port, Byte value) {
  // A write after a failed Begin or after End on the 9x family is skipped, pause included.
  if (!open_) return;
  io_.Write(port, value);
  hook_.Pause(ws_.IsWin9x ? kPortPauseWin9xMs : kPortPauseNtMs);
}

}  // namespace zolt
