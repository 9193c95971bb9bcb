/*
 * Parses a profile text into sections made of line views over one kept text, then reads and edits
 * it in memory. Sections are indexed by case-blind name, and keys are found by a linear scan of
 * their section. SetString never edits text in place: it keeps a new line text and repoints that
 * line's views at it. Untouched lines therefore serialize exactly as they were read, apart from
 * line ends becoming CR LF.
 */
#include "ProfileFile.h"

#include "core/CodePage.h"

namespace zolt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Strings of different lengths differ; otherwise each byte pair is compared after AnsiUpper, so
// "Key" and "KEY" match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AnsiUpper(static_cast<Byte>(a[i])) != AnsiUpper(static_cast<Byte>(b[i]))) return false;
  return true;
}

bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

}  // namespace

std::string ProfileUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(AnsiUpper(static_cast<Byte>(c)));
  return upper;
}

// This hash must agree with NameEqual: names that SameName treats as equal hash alike because each
// byte is upper-cased first. That is what lets the transparent map take a caller's view in any
// case.
std::size_t ProfileDocument::NameHash::operator()(std::string_view name) const {
  // FNV-1a over the upper-case bytes.
  std::size_t h = 1469598103934665603ull;
  for (char c : name) {
    h ^= AnsiUpper(static_cast<Byte>(c));
    h *= 1099511628211ull;
  }
  return h;
}

bool ProfileDocument::NameEqual::operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }

// A deque does not move its existing elements on emplace_back, so views handed out earlier stay
// valid.
std::string_view ProfileDocument::Keep(std::string text) { return texts_.emplace_back(std::move(text)); }

void ProfileDocument::AddSection(Section section) {
  // try_emplace leaves an existing entry alone, so a later section with the same name is stored
  // and written out but never found. The headerless lines before the first section are never
  // indexed.
  if (section.hasHeader) index_.try_emplace(section.name, sections_.size());
  sections_.push_back(std::move(section));
}

ProfileDocument ProfileDocument::Parse(std::string contents) {
  ProfileDocument doc;
  std::string_view text = doc.Keep(std::move(contents));
  Section current;  // the lines before the first section
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // A final line without LF is still taken, and "a\n" gives one line, not a trailing empty one.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    const std::string_view trimmed = Trim(raw);
    const std::size_t close = trimmed.find(']');
    // The first ']' ends the name and anything after it is ignored: "[ Main ] x" is named "Main".
    // A line such as "[x" without ']' falls through to become an ordinary line.
    if (!trimmed.empty() && trimmed.front() == '[' && close != std::string_view::npos) {
      doc.AddSection(std::move(current));
      current = Section{};
      current.hasHeader = true;
      current.header = raw;
      current.name = Trim(trimmed.substr(1, close - 1));
      continue;
    }
    Line line;
    line.text = raw;
    // Any line containing '=' is a key line, split at the first '='. So "a=b=c" has key "a" and
    // value "b=c", and "=x" has an empty key.
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string_view::npos) {
      line.isKey = true;
      line.key = Trim(trimmed.substr(0, equals));
      line.value = Trim(trimmed.substr(equals + 1));
    }
    current.lines.push_back(line);
  }
  doc.AddSection(std::move(current));
  return doc;
}

const ProfileDocument::Line* ProfileDocument::FindKey(const Section& s, std::string_view key) const {
  for (const Line& line : s.lines)
    if (line.isKey && SameName(line.key, key)) return &line;
  return nullptr;
}

std::string_view ProfileDocument::GetView(std::string_view section, std::string_view key) const {
  const auto it = index_.find(Trim(section));
  if (it == index_.end()) return {};
  const Line* line = FindKey(sections_[it->second], Trim(key));
  if (!line) return {};
  // The value is already trimmed, so the 199-character cut applies to the trimmed text.
  return line->value.substr(0, kProfileValueLimit);
}

std::string ProfileDocument::GetString(std::string_view section, std::string_view key) const {
  return std::string(GetView(section, key));
}

namespace {

// A key line: the name, "=", the value; its key and value as views into it.
struct KeyLineParts {
  std::string_view key;
  std::string_view value;
};
// This relies on KeyLineText's layout: the key takes the first keyLength bytes and '=' follows
// immediately after it.
KeyLineParts PartsOf(std::string_view line, std::size_t keyLength) {
  return {line.substr(0, keyLength), Trim(line.substr(keyLength + 1))};
}

std::string KeyLineText(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append("=").append(value);
  return text;
}

}  // namespace

void ProfileDocument::SetString(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);

  const auto it = index_.find(section);
  if (it == index_.end()) {
    std::string header;
    header.reserve(section.size() + 2);
    header.append("[").append(section).append("]");
    Section s;
    s.hasHeader = true;
    s.header = Keep(std::move(header));
    // The name views the kept header rather than the caller's argument, so it outlives this call.
    s.name = s.header.substr(1, section.size());
    const std::string_view text = Keep(KeyLineText(key, value));
    const KeyLineParts parts = PartsOf(text, key.size());
    s.lines.push_back(Line{text, true, parts.key, parts.value});
    AddSection(std::move(s));
    return;
  }

  Section& s = sections_[it->second];
  for (Line& line : s.lines) {
    if (line.isKey && SameName(line.key, key)) {
      // The line keeps the name as the file spells it.
      line.text = Keep(KeyLineText(line.key, value));
      const KeyLineParts parts = PartsOf(line.text, line.key.size());
      line.key = parts.key;
      line.value = parts.value;
      return;
    }
  }
  // After the section's last key, so that blank lines and comments that lead
  // to the next section stay in front of it; in a section without keys after
  // its last line that is not blank.
  std::size_t at = s.lines.size();
  while (at > 0 && !s.lines[at - 1].isKey) --at;
  if (at == 0) {
    at = s.lines.size();
    while (at > 0 && IsBlankLine(s.lines[at - 1].text)) --at;
  }
  const std::string_view text = Keep(KeyLineText(key, value));
  const KeyLineParts parts = PartsOf(text, key.size());
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{text, true, parts.key, parts.value});
}

std::string ProfileDocument::Serialize() const {
  // This first pass counts 2 bytes per line for CR LF, so the output is allocated only once.
  std::size_t size = 0;
  for (const Section& s : sections_) {
    if (s.hasHeader) size += s.header.size() + 2;
    for (const Line& line : s.lines) size += line.text.size() + 2;
  }
  std::string out;
  out.reserve(size);
  for (const Section& s : sections_) {
    if (s.hasHeader) out.append(s.header).append("\r\n");
    for (const Line& line : s.lines) out.append(line.text).append("\r\n");
  }
  return out;
}

}  // namespace zolt
