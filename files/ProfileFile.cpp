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

void ProfileDocument::AddSection(Section section) {
  if (section.hasHeader) index_.try_emplace(ProfileUpper(section.name), sections_.size());
  sections_.push_back(std::move(section));
}

ProfileDocument ProfileDocument::Parse(std::string_view text) {
  ProfileDocument doc;
  Section current;  // the lines before the first section
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    const std::string_view trimmed = Trim(raw);
    const std::size_t close = trimmed.find(']');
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
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string_view::npos) {
      line.isKey = true;
      line.key = Trim(trimmed.substr(0, equals));
      line.value = Trim(trimmed.substr(equals + 1));
    }
    current.lines.push_back(std::move(line));
  }
  doc.AddSection(std::move(current));
  return doc;
}

const ProfileDocument::Line* ProfileDocument::FindKey(const Section& s, std::string_view key) const {
  for (const Line& line : s.lines)
    if (line.isKey && SameName(line.key, key)) return &line;
  return nullptr;
}

std::string ProfileDocument::GetString(std::string_view section, std::string_view key) const {
  const auto it = index_.find(ProfileUpper(Trim(section)));
  if (it == index_.end()) return {};
  const Line* line = FindKey(sections_[it->second], Trim(key));
  if (!line) return {};
  return line->value.substr(0, kProfileValueLimit);
}

void ProfileDocument::SetString(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append("=").append(value);

  const auto it = index_.find(ProfileUpper(section));
  if (it == index_.end()) {
    Section s;
    s.hasHeader = true;
    s.header.append("[").append(section).append("]");
    s.name = section;
    s.lines.push_back(Line{std::move(text), true, std::string(key), std::string(Trim(value))});
    AddSection(std::move(s));
    return;
  }

  Section& s = sections_[it->second];
  for (Line& line : s.lines) {
    if (line.isKey && SameName(line.key, key)) {
      // The line keeps the name as the file spells it.
      line.text = line.key + "=" + std::string(value);
      line.value = Trim(value);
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
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at),
                 Line{std::move(text), true, std::string(key), std::string(Trim(value))});
}

std::string ProfileDocument::Serialize() const {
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
