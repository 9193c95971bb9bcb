// Message boxes and the open and save file dialogs. The windows use the Qt
// implementation; tests use a double that records every box and answers from a
// script.
#pragma once

#include <optional>
#include <string>

namespace zolt {

// The title every message box shows unless it names its own.
inline constexpr const char* kAppTitle = "ZOLT";

enum class MsgButtons { Ok, YesNoCancel };
enum class MsgIcon { None, Information, Critical, Question };
enum class MsgResult { Ok, Yes, No, Cancel };

struct FileDialogRequest {
  std::string filter;  // as the program words it, e.g. "*.DAT | *.DAT"
  std::string initialFolder;
  std::string defaultExtension;  // e.g. ".DAT"
  std::string fileName;          // preset name, usually empty
};

class Prompt {
 public:
  virtual ~Prompt() = default;
  // Shows a modal message box and returns the button that closed it.
  virtual MsgResult Message(const std::string& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                            const std::string& title = kAppTitle) = 0;
  // The file chosen, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> OpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileName(const FileDialogRequest& request) = 0;
};

}  // namespace zolt
