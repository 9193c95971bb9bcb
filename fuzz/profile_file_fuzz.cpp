// Arbitrary bytes as a profile file, and arbitrary names and values written
// into it.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "FuzzChecks.h"
#include "files/ProfileFile.h"

namespace {

using zolt::fuzz::Check;

zolt::fuzz::Checkpoint parsed("file parsed and written again");
zolt::fuzz::Checkpoint keyWritten("key written and read back");

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && IsBlank(s[start])) ++start;
  return s.substr(start);
}

// Names and values that a line of a file can hold as they are.
bool FitsOnALine(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(40);
  const std::string key = input.ConsumeRandomLengthString(40);
  const std::string value = input.ConsumeRandomLengthString(300);
  const std::string text = input.ConsumeRemainingBytesAsString();

  zolt::ProfileDocument doc = zolt::ProfileDocument::Parse(text);
  const std::string written = doc.Serialize();
  // What is written reads back as the same document.
  Check(zolt::ProfileDocument::Parse(written).Serialize() == written);
  Check(doc.GetString(section, key).size() <= zolt::kProfileValueLimit);
  parsed.Reached();

  const std::string name = Trim(key);
  const std::string heading = Trim(section);
  if (!FitsOnALine(heading) || !FitsOnALine(name) || !FitsOnALine(value)) return 0;
  if (heading.find(']') != std::string::npos || name.find('=') != std::string::npos) return 0;
  // A key line that starts like a section line is one when its value holds "]".
  if (!name.empty() && name.front() == '[') return 0;

  // A key written reads back, in memory and from the written file.
  doc.SetString(section, key, value);
  const std::string expected = Trim(value).substr(0, zolt::kProfileValueLimit);
  Check(doc.GetString(section, key) == expected);
  const std::string rewritten = doc.Serialize();
  Check(zolt::ProfileDocument::Parse(rewritten).GetString(section, key) == expected);
  Check(zolt::ProfileDocument::Parse(rewritten).Serialize() == rewritten);
  keyWritten.Reached();
  return 0;
}
