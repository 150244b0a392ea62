#pragma once
#include <wx/wx.h>

class KestrovaApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
};
