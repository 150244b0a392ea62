#pragma once
// The system clipboard for the shared library: each format name is a custom wx data
// format, so another running copy of the program finds the data under the same name.
#include "Clipboard.h"

class WxClipboard : public IClipboard {
 public:
  bool IsFormatAvailable(const std::string& format) const override;
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) override;
  bool GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const override;
};
