// Makes the seed inputs of the fuzz targets: fuzz_seeds <folder> writes
// <folder>/<name>/<seed> for every target, after emptying those folders.
// The inputs are what the program meets when all goes well, and a few
// mishaps: each device operation over USB and over PS/2, whole configuration
// files as a save writes them, and the report descriptors of a keyboard's
// interfaces.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "FakeMainView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "MemoryFiles.h"
#include "files/ConfigFile.h"

namespace {

using namespace zolt;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SeedFolder {
 public:
  SeedFolder(const fs::path& root, const std::string& name) : path_(root / name) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& name, const std::string& text) const { Write(name, Bytes(text.begin(), text.end())); }

 private:
  fs::path path_;
};

// ---- configuration files

// The file a "Save File" writes for the configuration.
std::string SavedFile(Configuration& cfg, Layouts& layouts) {
  fuzz::MemoryFiles files;
  WindowState ws;
  test::FakeMainView view(cfg, layouts);
  test::FakePrompt prompt;
  test::FakeSystemFacts system;
  system.programFolder = "/zolt";
  ConfigFile file(cfg, ws, layouts, view, prompt, system, {"/zolt/DAT", {}}, files);
  prompt.saveAnswers.push_back("/zolt/DAT/SEED.DAT");
  file.CmdSave_Click();
  return files.files.at("/zolt/DAT/SEED.DAT");
}

void ConfigFiles(const fs::path& root) {
  const SeedFolder configOpen(root, "config_open");
  const SeedFolder profile(root, "profile_file");
  Configuration cfg;
  Layouts layouts;

  test::StartUp(cfg, layouts, CountryUS);
  const std::string startUp = SavedFile(cfg, layouts);
  test::FullConfiguration(cfg, layouts, CountryGermany);
  test::RenderAll(cfg, layouts);
  const std::string full = SavedFile(cfg, layouts);

  // The first byte even: the file as it is, header and all.
  configOpen.Write("start-up", std::string(1, '\0') + startUp);
  configOpen.Write("full-german", std::string(1, '\0') + full);

  // Section, key and value, each ended by a backslash and another character,
  // then the file.
  profile.Write("country", "KeyPara\\;country\\;41\\;" + full);
  profile.Write("new-key", "New Section\\;name\\;  a value  \\;" + startUp);
}

// ---- the keyboard's answers over USB and PS/2

// Both targets read the operation from the first byte (modulo 3: 0 write,
// 1 read, 2 firmware read; over USB, 80 and more read the firmware version
// first) and let the keyboard answer as it does once their input is used up:
// an operation alone runs it whole.
void UsbAnswers(const fs::path& root) {
  const SeedFolder usb(root, "usb_answers");
  usb.Write("image-write", Bytes{0});
  usb.Write("image-read", Bytes{1});
  usb.Write("firmware-read", Bytes{2});
  // The acknowledgement of the third block changed; a read whose fifth
  // answer does not come.
  usb.Write("image-write-refused", Bytes{0, 0x00, 0x00, 0x81, 0x00});
  usb.Write("image-read-timeout", Bytes{1, 0x00, 0x00, 0x00, 0x00, 0xF0});
  // The firmware version read before a read and before a write.
  usb.Write("firmware-then-image-read", Bytes{0x81});
  usb.Write("firmware-then-image-write", Bytes{0x80});
}

void Ps2Hook(const fs::path& root) {
  const SeedFolder ps2(root, "ps2_hook");
  ps2.Write("program", Bytes{0});
  ps2.Write("image-read", Bytes{1});
  ps2.Write("firmware-read", Bytes{2});
  // A key pressed and released during the first answer of a read; a write
  // whose keyboard falls silent after two blocks.
  ps2.Write("image-read-key-press", Bytes{1, 0x00, 0x80, 0x1E, 0x81, 0x1E, 0x00, 0x00});
  ps2.Write("program-silent", Bytes{0, 0x00, 0x00, 0x00, 0xF0});
}

// ---- report descriptors

void ReportDescriptors(const fs::path& root) {
  const SeedFolder descriptors(root, "report_descriptor");
  // The keyboard's command interface: a vendor page, 64-byte input and
  // output reports without identifiers.
  descriptors.Write("vendor-64",
                    Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
                          0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0});
  // The same with numbered reports, beside a shorter one.
  descriptors.Write("vendor-numbered", Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
                                             0x00, 0x75, 0x08, 0x85, 0x01, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02,
                                             0x85, 0x02, 0x95, 0x08, 0x09, 0x02, 0x81, 0x02, 0xC0});
  // The typing interface: a boot keyboard (modifier bits, a reserved byte,
  // six key codes; the lamps as output).
  descriptors.Write("boot-keyboard", Bytes{0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15,
                                           0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08,
                                           0x81, 0x01, 0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91,
                                           0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00,
                                           0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder of the seed folders>\n");
    return 2;
  }
  const fs::path root = argv[1];
  ConfigFiles(root);
  UsbAnswers(root);
  Ps2Hook(root);
  ReportDescriptors(root);
  return 0;
}
