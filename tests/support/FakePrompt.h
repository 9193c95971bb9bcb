// A message-box and file-dialog double: records every box and answers from a
// script.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/Prompt.h"

namespace zolt::test {

// One box as it was shown; the defaulted comparison lets a test match recorded boxes against
// expected ones field by field.
struct ShownMessage {
  std::string text;
  MsgButtons buttons;
  MsgIcon icon;
  std::string title;
  bool operator==(const ShownMessage&) const = default;
};

class FakePrompt : public Prompt {
 public:
  MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
    messages.push_back({text, buttons, icon, title});
    // The box is recorded before onMessage runs, so the callback already finds it last in
    // messages.
    if (onMessage) onMessage(messages.back());
    if (!answers.empty()) {
      const MsgResult r = answers.front();
      answers.pop_front();
      return r;
    }
    // With no scripted answer left, only YesNoCancel boxes get Yes; every other set of buttons,
    // YesNo included, gets Ok.
    return buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
  }
  std::optional<std::string> OpenFileName(const FileDialogRequest& request) override {
    openRequests.push_back(request);
    // The request is kept even when the answer is a cancel.
    return Next(openAnswers);
  }
  std::optional<std::string> SaveFileName(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return Next(saveAnswers);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& m : messages) t.push_back(m.text);
    return t;
  }

  std::vector<ShownMessage> messages;
  std::deque<MsgResult> answers;  // answers to the next boxes; Yes or OK when empty
  std::vector<FileDialogRequest> openRequests, saveRequests;
  std::deque<std::optional<std::string>> openAnswers, saveAnswers;  // cancelled when empty
  std::function<void(const ShownMessage&)> onMessage;

 private:
  // Takes the front answer; an empty queue and a queued nullopt both read as a cancelled dialog.
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto r = q.front();
    q.pop_front();
    return r;
  }
};

}  // namespace zolt::test
