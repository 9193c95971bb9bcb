// Makes the seed inputs of the fuzz targets: fuzz_seeds <folder> writes
// <folder>/<name>/<seed> for every target, after emptying those folders.
// The inputs are what the program meets when all goes well: a whole image
// write, image read and firmware read answered by the stand-in keyboard
// (over USB and over PS/2), whole configuration files as a save writes them,
// and the report descriptors of a keyboard's interfaces.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "EngineRig.h"
#include "FakeMainView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "FakeTransferView.h"
#include "MemoryFiles.h"
#include "core/UsbIds.h"
#include "device/DeviceImage.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"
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

// The device image of a configuration.
DeviceImageBytes ImageOf(Configuration cfg) {
  ClearDeviceImage(cfg);
  SetDefaultKeypad(cfg);
  SettingsToImage(cfg);
  return cfg.DeviceImage;
}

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

// ---- the keyboard's answers over USB

// The connection's answers as the USB-answers target reads them: per wait a
// kind byte (0 timed out, 1 failed, else a report) taken from the end of the
// input, and the report's 65 bytes taken from its front.
struct AnswerLog {
  Bytes reports;
  Bytes kinds;
  Bytes Input(std::uint8_t op) const {
    Bytes input = reports;
    input.insert(input.end(), kinds.rbegin(), kinds.rend());
    input.push_back(op);
    return input;
  }
};

class RecordingConnection : public HidConnection {
 public:
  RecordingConnection(std::unique_ptr<HidConnection> inner, AnswerLog& log) : inner_(std::move(inner)), log_(log) {}
  bool Write(const HidReport& report) override { return inner_->Write(report); }
  HidReadResult Read(HidReport& report, int timeoutMs) override {
    const HidReadResult result = inner_->Read(report, timeoutMs);
    switch (result) {
      case HidReadResult::Ok:
        log_.kinds.push_back(0xFF);
        log_.reports.insert(log_.reports.end(), report.begin(), report.end());
        break;
      case HidReadResult::TimedOut: log_.kinds.push_back(0); break;
      default: log_.kinds.push_back(1); break;
    }
    return result;
  }

 private:
  std::unique_ptr<HidConnection> inner_;
  AnswerLog& log_;
};

class RecordingPlatform : public HidPlatform {
 public:
  RecordingPlatform(HidPlatform& inner, AnswerLog& log) : inner_(inner), log_(log) {}
  std::vector<HidInterfaceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
    return inner_.Enumerate(vendorId, productId);
  }
  std::unique_ptr<HidConnection> Open(const std::string& path) override {
    auto inner = inner_.Open(path);
    if (!inner) return nullptr;
    return std::make_unique<RecordingConnection>(std::move(inner), log_);
  }

 private:
  HidPlatform& inner_;
  AnswerLog& log_;
};

// One whole operation against the stand-in keyboard, whose memory holds the
// image of a full configuration.
Bytes UsbOperation(std::uint8_t op) {
  test::ManualClock clock;
  Configuration cfg;
  Layouts layouts;
  test::FullConfiguration(cfg, layouts, CountryFrance);
  auto kb = emulator::MakeEmulatedKeyboard(clock);
  kb.firmware->Memory() = ImageOf(cfg);
  kb.firmware->SetRecording(false);

  AnswerLog log;
  RecordingPlatform platform(*kb.hid, log);
  UsbLink link(platform, UsbVendorId, UsbProductId);
  if (!link.FindHidDevice()) throw std::runtime_error("stand-in keyboard not found");
  test::FakeTransferView view(cfg, layouts, clock);
  TransferState state;
  state.ReadMode = op != 0;
  state.ReadFirmwareMode = op == 2;
  link.TransferImageUsb(state, cfg.DeviceImage, view);
  if (!link.HidDeviceOpen()) throw std::runtime_error("USB operation failed");
  return log.Input(op);
}

void UsbAnswers(const fs::path& root) {
  const SeedFolder usb(root, "usb_answers");
  usb.Write("image-write", UsbOperation(0));
  usb.Write("image-read", UsbOperation(1));
  usb.Write("firmware-read", UsbOperation(2));
}

// ---- the keyboard's answers over PS/2

// The PS/2 target's input for one operation that the keyboard answers
// whole: the operation (the last byte), then one tick per byte (zero) until
// it ends.
Bytes Ps2Operation(std::uint8_t op) {
  test::EngineRig r;
  r.view.driveTicks = false;
  Configuration full;
  Layouts layouts;
  test::FullConfiguration(full, layouts, CountrySweden);
  r.keyboard().Memory() = ImageOf(full);
  r.keyboard().SetRecording(false);
  switch (op) {
    case 0: r.engine.CmdPAD_Click(); break;
    case 1: r.engine.CmdRADS_Click(); break;
    default: r.engine.CmdRead_Firmware_Click(); break;
  }
  Bytes input;
  while (r.engine.Running()) {
    if (input.size() > 1'000'000) throw std::runtime_error("PS/2 operation does not end");
    r.engine.TimerGetKey_Timer();
    input.push_back(0);
  }
  input.push_back(op);
  return input;
}

void Ps2Hook(const fs::path& root) {
  const SeedFolder ps2(root, "ps2_hook");
  ps2.Write("program", Ps2Operation(0));
  ps2.Write("image-read", Ps2Operation(1));
  ps2.Write("firmware-read", Ps2Operation(2));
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
