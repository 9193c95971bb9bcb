// Profile files ("INI" files): sections in square brackets, then lines of key,
// "=" and value. The rules are those of the Windows profile-string functions
// that configuration files have always been written with:
//   - section and key names are matched without regard to case (in the
//     Windows-1252 code page);
//   - the first of several sections or keys of the same name is the one used;
//   - blanks (spaces and tabs) around names and values are ignored;
//   - a value is read as at most 199 characters; a missing key or section
//     reads as the empty text;
//   - lines that are neither a section nor a key are ignored, but kept;
//   - lines end in CR LF or LF when read, and in CR LF when written.
// Texts are bytes of the Windows-1252 code page, read and written as they are.
//
// The whole file is parsed once into a document, changed in memory and
// written once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zolt {

// A value is read through a 200-character buffer that keeps its end mark.
constexpr std::size_t kProfileValueLimit = 199;

class ProfileDocument {
 public:
  ProfileDocument() = default;

  static ProfileDocument Parse(std::string_view text);

  // The value of the key, blanks around it removed, cut to 199 characters;
  // the empty text when the section or the key is missing.
  std::string GetString(std::string_view section, std::string_view key) const;

  // Sets the key: a key that exists keeps its line (and the spelling of its
  // name), a new key goes after the last key of its section, a new section to
  // the end of the document. Everything else stays where it is.
  void SetString(std::string_view section, std::string_view key, std::string_view value);

  // The document as file bytes, every line ended by CR LF.
  std::string Serialize() const;

 private:
  struct Line {
    std::string text;  // the line as it stands (without its line end)
    bool isKey = false;
    std::string key;    // name, blanks removed (key lines only)
    std::string value;  // value, blanks removed (key lines only)
  };
  struct Section {
    bool hasHeader = false;  // false only for the lines before the first section
    std::string header;      // the section's line as it stands
    std::string name;        // its name, blanks removed
    std::vector<Line> lines;
  };

  void AddSection(Section section);
  const Line* FindKey(const Section& s, std::string_view key) const;

  std::vector<Section> sections_;
  // Upper-case section name -> index of the first section of that name.
  std::unordered_map<std::string, std::size_t> index_;
};

// Upper case within the Windows-1252 code page, as names are compared.
std::string ProfileUpper(std::string_view text);

}  // namespace zolt
