#include "layouts/Layouts.h"

namespace zolt {

void Layouts::LoadCountryTables(int countryIndex) {
  loadedCountry_ = (countryIndex >= 0 && countryIndex < kCountryCount) ? countryIndex : CountryUS;
  keyLayout_.clear();
}

void Layouts::ShowKeyDefinition(Configuration&, int, int) {}

void Layouts::RegisterDefinitionTextBox(int, DefinitionTextBox*) {}
void Layouts::UnregisterDefinitionTextBox(DefinitionTextBox*) {}
DefinitionTextBox* Layouts::DefinitionTextBoxOf(int) const { return nullptr; }
void Layouts::NameSingle(KeyDefinition&, std::string&) const {}
void Layouts::RenderString(KeyDefinition&, std::string&) const {}
void Layouts::RenderEditorText(const KeyDefinition&, int) const {}

}  // namespace zolt
