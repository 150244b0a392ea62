#pragma once
#include <wx/wx.h>

#include <memory>

#include "drawing/QLins.h"

class KestrovaApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  std::unique_ptr<QLins> m_lins;  // the line types the user chooses from
};
