#pragma once
// Command numbers and window ids.
//
// Handlers, menu tables, toolbars and tests speak in the program's own command
// numbers (57600 "new", 32772 "rectangle", 33081 "fit to window" ...). wx refuses
// window and menu ids of 32767 and above, which nearly every command is, so every
// number crosses into wx through WxId and comes back through CmdId:
//   below 20000     unchanged
//   32768 .. 36863  20000 + (n - 32768)
//   57344 .. 61439  24576 + (n - 57344)
// Numbers outside these ranges have no wx id (WxId gives kNoWxId).

constexpr int kNoWxId = -1;

constexpr int kCmdPlainLast = 19999;
constexpr int kCmdAppFirst = 32768, kCmdAppLast = 36863, kWxAppFirst = 20000;
constexpr int kCmdSysFirst = 57344, kCmdSysLast = 61439, kWxSysFirst = 24576;
constexpr int kWxSysLast = kWxSysFirst + (kCmdSysLast - kCmdSysFirst);

constexpr int WxId(unsigned command) {
  const int n = static_cast<int>(command);
  if (n >= 1 && n <= kCmdPlainLast) return n;
  if (n >= kCmdAppFirst && n <= kCmdAppLast) return kWxAppFirst + (n - kCmdAppFirst);
  if (n >= kCmdSysFirst && n <= kCmdSysLast) return kWxSysFirst + (n - kCmdSysFirst);
  return kNoWxId;
}

// The command number of a wx id; 0 for an id that is no command (wx's own
// negative ids, ids above the mapped ranges).
constexpr unsigned CmdId(int wxId) {
  if (wxId >= 1 && wxId < kWxAppFirst) return static_cast<unsigned>(wxId);
  if (wxId >= kWxAppFirst && wxId < kWxSysFirst) return static_cast<unsigned>(kCmdAppFirst + (wxId - kWxAppFirst));
  if (wxId >= kWxSysFirst && wxId <= kWxSysLast) return static_cast<unsigned>(kCmdSysFirst + (wxId - kWxSysFirst));
  return 0;
}

// Command numbers the shell itself handles or refers to by name.
namespace Cmd {
// The menu popups carry these numbers.
constexpr unsigned PopupFile = 2000, PopupHelp = 2009;
// Zoom box, panes, raster box.
constexpr unsigned ZoomBox = 104, FontNameBox = 120, FontSizeBox = 121, RasterBox = 1186;
constexpr unsigned PaneFirst = 105, PaneLast = 114;
// The timed save that every open document receives.
constexpr unsigned AutoSave = 1183;
constexpr unsigned FileNew = 57600, FileOpen = 57601, FileClose = 57602, FileSave = 57603, FileSaveAs = 57604;
constexpr unsigned FileOpenSxe = 32986, FileOpenKbx = 32985, FileRecentDocs = 33078;
constexpr unsigned FilePrint = 57607, FilePrintPreview = 57609, FileUpdate = 57610, FileSendMail = 57612;
// The recent-file list: 16 numbers from here on.
constexpr unsigned FileMruFirst = 57616, FileMruLast = 57631;
constexpr unsigned EditCopy = 57634, EditCut = 57635, EditPaste = 57637, EditSelectAll = 57642;
constexpr unsigned EditUndo = 57643, EditRedo = 57644;
constexpr unsigned WindowNew = 57648, WindowCascade = 57650, WindowTileHorz = 57651, WindowTileVert = 57652;
constexpr unsigned AppAbout = 57664, AppExit = 57665, HelpIndex = 57667;
constexpr unsigned NextPane = 57680, PrevPane = 57681;
constexpr unsigned AppSetup = 32815;
constexpr unsigned RefreshItems = 32899, RasterAuto = 32984, WindowCloseAll = 32962;
constexpr unsigned CableManager = 33084, AutoScrollToggle = 33154, ResetPanels = 33200;
// The list of open windows of the Window menu: this number and the ones after it.
constexpr unsigned WindowListFirst = 35000, WindowListLast = 35099;
}  // namespace Cmd
