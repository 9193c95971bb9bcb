/*
 * Lets an rtbSyntax box serve as a DefinitionTextBox. Text is converted between code page strings
 * and QString on each read and write, and the box stays registered with Layouts for the adapter's
 * whole life.
 */
#include "widgets/DefinitionBoxAdapter.h"

#include "highlight/rtbSyntax.h"
#include "layouts/Layouts.h"
#include "widgets/QtCodePage.h"

namespace zolt {

DefinitionBoxAdapter::DefinitionBoxAdapter(rtbSyntax& box, Layouts& layouts, int layoutNumber)
    : box_(box), layouts_(layouts) {
  // Registering here and unregistering in the destructor ties the registration exactly to this
  // object's lifetime.
  layouts_.RegisterDefinitionTextBox(layoutNumber, this);
}

DefinitionBoxAdapter::~DefinitionBoxAdapter() { layouts_.UnregisterDefinitionTextBox(this); }

std::string DefinitionBoxAdapter::Text() const { return QStringToAnsi(box_.Text()); }

void DefinitionBoxAdapter::SetText(const std::string& text) { box_.SetText(AnsiToQString(text)); }

}  // namespace zolt
