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
// written once. The document keeps the file's text and its lines are views
// into it: parsing copies nothing but the text itself.
#pragma once

#include <cstddef>
#include <deque>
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
  // The lines are views into the document's own texts, so a document is
  // moved, never copied.
  ProfileDocument(ProfileDocument&&) = default;
  ProfileDocument& operator=(ProfileDocument&&) = default;
  ProfileDocument(const ProfileDocument&) = delete;
  ProfileDocument& operator=(const ProfileDocument&) = delete;

  // Keeps the text (once) and parses it in place.
  static ProfileDocument Parse(std::string text);
  static ProfileDocument Parse(std::string_view text) { return Parse(std::string(text)); }
  static ProfileDocument Parse(const char* text) { return Parse(std::string(text)); }

  // The value of the key, blanks around it removed, cut to 199 characters;
  // the empty text when the section or the key is missing.
  std::string GetString(std::string_view section, std::string_view key) const;
  // The same as a view into the document, valid until it is changed.
  std::string_view GetView(std::string_view section, std::string_view key) const;

  // Sets the key: a key that exists keeps its line (and the spelling of its
  // name), a new key goes after the last key of its section, a new section to
  // the end of the document. Everything else stays where it is.
  void SetString(std::string_view section, std::string_view key, std::string_view value);

  // The document as file bytes, every line ended by CR LF.
  std::string Serialize() const;

 private:
  struct Line {
    std::string_view text;  // the line as it stands (without its line end)
    bool isKey = false;
    std::string_view key;    // name, blanks removed (key lines only)
    std::string_view value;  // value, blanks removed (key lines only)
  };
  struct Section {
    bool hasHeader = false;   // false only for the lines before the first section
    std::string_view header;  // the section's line as it stands
    std::string_view name;    // its name, blanks removed
    std::vector<Line> lines;
  };
  // Section names compared without regard to case, without making upper-case
  // copies.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  void AddSection(Section section);
  const Line* FindKey(const Section& s, std::string_view key) const;
  // A new text the document keeps (the lines that SetString writes).
  std::string_view Keep(std::string text);

  // The parsed file, and the texts written since; a deque keeps every text
  // where it is as more are added.
  std::deque<std::string> texts_;
  std::vector<Section> sections_;
  // Section name -> index of the first section of that name.
  std::unordered_map<std::string_view, std::size_t, NameHash, NameEqual> index_;
};

// Upper case within the Windows-1252 code page, as names are compared.
std::string ProfileUpper(std::string_view text);

}  // namespace zolt
