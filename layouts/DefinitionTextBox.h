// The text box of a key definition window as the key-definition text renderer
// sees it. Each key definition window registers its box with the Layouts
// object under its layout number while it is open.
#pragma once

#include <string>

namespace zolt {

class DefinitionTextBox {
 public:
  virtual ~DefinitionTextBox() = default;
  virtual std::string Text() const = 0;
  // Replaces the whole text; the box colours it anew.
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace zolt
