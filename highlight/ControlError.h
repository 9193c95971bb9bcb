// The run-time errors that the text box and its inner box raise to their
// caller, with the numbers and texts of the forms runtime.
#pragma once

#include <stdexcept>
#include <string>

namespace zolt {

namespace ErrorNumber {
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int InvalidFileFormat = 321;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPropertyArrayIndex = 381;
constexpr int SetNotSupported = 383;  // writing a run-time property in design mode
constexpr int GetNotSupported = 394;  // reading a run-time property in design mode
}  // namespace ErrorNumber

class ControlError : public std::runtime_error {
 public:
  explicit ControlError(int number) : std::runtime_error(TextOf(number)), number_(number) {}
  int Number() const { return number_; }

  static std::string TextOf(int number) {
    switch (number) {
      case ErrorNumber::FileNotFound: return "File not found";
      case ErrorNumber::PathFileAccess: return "Path/File access error";
      case ErrorNumber::InvalidFileFormat: return "Invalid file format";
      case ErrorNumber::InvalidPropertyValue: return "Invalid property value";
      case ErrorNumber::InvalidPropertyArrayIndex: return "Invalid property array index";
      case ErrorNumber::SetNotSupported: return "Set not supported (read-only property)";
      case ErrorNumber::GetNotSupported: return "Get not supported (write-only property)";
      default: return "Error " + std::to_string(number);
    }
  }

 private:
  int number_;
};

}  // namespace zolt
