// A highlighting text box serving as the text box of a key definition window:
// the key-definition text renderer writes to it while it is registered under
// its layout number, from its making to its end.
#pragma once

#include "layouts/DefinitionTextBox.h"

namespace zolt {

class Layouts;
class rtbSyntax;

class DefinitionBoxAdapter : public DefinitionTextBox {
 public:
  DefinitionBoxAdapter(rtbSyntax& box, Layouts& layouts, int layoutNumber);
  ~DefinitionBoxAdapter() override;
  DefinitionBoxAdapter(const DefinitionBoxAdapter&) = delete;
  DefinitionBoxAdapter& operator=(const DefinitionBoxAdapter&) = delete;

  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  rtbSyntax& box_;
  Layouts& layouts_;
};

}  // namespace zolt
