#pragma once
// The document model that drawing objects belong to: the abstract base of the diagram
// page, the part symbol, the IC symbol, the title block and the snippet. It owns its
// layers and, through them, every drawing object added to it, and one repository of the
// part descriptions, title blocks, images and dimension styles that its objects use.
#include <unordered_set>
#include <utility>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "Geometry.h"
#include "foundation/PositionAspect.h"
#include "documents/QLayer.h"
#include "foundation/QNumber.h"
#include "foundation/QPaperSize.h"
#include "documents/Repository.h"

class CDC;
class CDrawObj;
class CElem;
class CMarkup;
class CSpoj;
class ObjColors;
class QCableSymbol;
class QDocZdg;
class QFontCollection;
class QImage;
class QImageDescription;
class QLabel;
class QSettingsNumberingWire;

// Counts of a purge: entries before and after.
struct PurgeStat {
  int before = 0;
  int after = 0;
};

// Counts of a whole purge: images, symbols, title blocks (which no purge removes).
struct PurgeStats {
  PurgeStat images;
  PurgeStat symbols;
  PurgeStat titleBlocks;
};

// What a preview draws: the whole document, or one layer.
enum preview_type : int {
  preview_whole = 0,
  preview_layer = 1,
};

class QDocShared {
 public:
  // The source name under which the document model logs.
  static const wchar_t* const kLogSource;

  QDocShared();
  virtual ~QDocShared();
  QDocShared(const QDocShared&) = delete;
  QDocShared& operator=(const QDocShared&) = delete;

  // ---- adding and removing objects
  // Adds the object at the end of the current layer; the document owns it from then on.
  // Nothing more happens without a valid current layer.
  void Add(CDrawObj* obj);
  // Adds the object to the current layer (selected when select is non-zero, with its
  // satellites); a document without layers gets layer "0". Returns the object.
  CDrawObj* AddSimply(CDrawObj* obj, int select);
  // Adds the object to the layer that holds the model; logs and adds nothing when the
  // model lies in no layer (the object then stays with the caller).
  void AddIntoSameLayerAsModel(CDrawObj* obj, CDrawObj* model);
  // Takes the object out of the layer that holds it (not deleted); 1 when found.
  int Remove(CDrawObj* obj);

  // ---- reading objects
  // Builds the object of one XML element and adds it; null when nothing was added.
  virtual CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select);
  // Hands every child of the current element to ProcessXmlElement, in document order.
  void LoadFromXmlElements(CMarkup* reader, int select);
  // The objects under the element the reader stands on, added to the current layer
  // selected, as one paste (a diagram page numbers them as it numbers pasted objects).
  virtual void LoadPastedElements(CMarkup* reader) { LoadFromXmlElements(reader, 1); }
  // Reads the document from its root element (each document type its own way).
  virtual void LoadFromXmlFile(CMarkup* reader);
  // Reads pasted content (a snippet, the selection clipboard) into the current layer.
  virtual void LoadFromXmlFileCurrentLayer(CMarkup* reader);
  // Writes the repository restricted to the GUIDs, then inside "currentLayer" the current
  // layer holding the selected objects of every layer, in layer order: the content of a
  // snippet or of the clipboard. A selection made over all layers goes whole.
  virtual void SaveToXmlRepoAndSelectedElems(CMarkup* writer, const std::vector<CString>& guids) const;
  // The "version" attribute of the current element in tenths ("12" is 120; 0 when absent).
  static int Get_Version_Tenths(CMarkup* reader);

  // ---- layers
  const QLayersCollection& GetLayers() const { return m_layers; }
  int GetCurrentLayerIndex() const { return m_currentLayer; }
  // The layer of that name (an existing one is reused) becomes current; its index.
  int AddLayer(const CString& name);
  // Ignored unless 0 <= index <= last index.
  void SetCurrentLayer(int index);
  // Null without layers or with the index out of range.
  QLayer* Get_Current_Layer() const { return m_layers[m_currentLayer]; }
  CString GetCurrentLayerName() const;
  // True only when a current layer exists and is hidden.
  bool Is_Current_Layer_Off() const;
  // Renames the current layer and returns its index; 0 without one.
  int RenameLayer(const CString& name);
  bool CanDeleteCurrentLayer() const { return m_layers.GetCount() > 1; }
  // With two or more layers: destroys the current layer with its objects; the last layer
  // becomes current.
  void DeleteCurrentLayer();
  bool MoveCurrentLayerUp(int index) { return m_layers.MoveLayerUp(index); }
  bool MoveCurrentLayerDown(int index) { return m_layers.MoveLayerDown(index); }
  void GetListOfOtherLayers(CStringArray& names) const;
  void GetListOfLayerNames(CStringArray& names) const;
  virtual void SetLayerVisible(int index, bool visible);
  virtual bool IsCurrentLayerVisible() const = 0;

  // ---- objects
  // Index of the first layer that lists the object, else -1.
  int GetObjectLayer(const CDrawObj* obj) const;
  // Whether the object, or a child of an object, is reached by a deep walk of any layer.
  bool VerifyPointer(const CDrawObj* obj) const;
  // Of the objects, keeps those that VerifyPointer finds: one walk of the layers for all.
  void KeepReached(std::unordered_set<const CDrawObj*>& objects) const;
  bool IsEmpty() const;
  bool IsCurrentPageEmpty() const { return IsEmpty(); }
  // 1 when the current layer holds a placed symbol.
  int HasElems() const;
  // The topmost object (children before their parent) of the current layer hit at the point.
  CDrawObj* ObjectAt(const CPoint& point, int tolerance);
  // The object list of the current layer, or null.
  CSoucastky* GetObjectsFromCurrentLayer();
  // Appends every object of every layer, layer by layer.
  virtual void GetObjectsCurrentPage(CSoucastky* out) const;
  void GetAllElems(CSoucastky& out) const;
  void GetAllElems(std::vector<CDrawObj*>& out) const;
  // Appends every placed symbol (gates, transformers and integrated circuits too), layer
  // by layer; with layer names, only from the layers so named (all when the list is empty).
  void GetAllCElems(std::vector<CElem*>& out) const;
  void GetAllCElems(std::vector<CElem*>& out, const CStringArray& layerNames) const;
  // Appends every image object, layer by layer.
  void GetAllImages(std::vector<QImage*>& out) const;
  // Whether some layer holds another image object with the same image data (GUID).
  bool ContainsImage(const QImage* image) const;
  // Appends the objects of the current layer.
  virtual void Get_All_Objects_From_Current_Layer(std::vector<CDrawObj*>& out) const;
  // Appends every wire of the current layer.
  virtual void GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires);
  // Clears the move marker of every wire that GetAllWiresFromCurrentLayer gives.
  void ClearWireMovers();
  // Empties the list, then appends the crossing point of every pair of crossing wires of
  // the current layer, the earlier wire in list order first.
  void PrepareIntersections(std::vector<CPoint>& crossings);
  // A diagram page clears the cable name of the wires that belonged to the cable symbol.
  virtual void OnDeleteCableSymbol(QCableSymbol* symbol);
  // Each layer's search in layer order.
  void Search(const CString& what, std::vector<std::pair<CDrawObj*, CString>>& found) const;
  // Order inside the current layer.
  void MoveObjectToFront(CDrawObj* obj);
  void MoveObjectToBack(CDrawObj* obj);
  void MoveObjectForward(CDrawObj* obj);
  void MoveObjectBackwards(CDrawObj* obj);
  // Puts a just before b.
  void SwitchTwoObjects(CDrawObj* a, CDrawObj* b);
  // Takes the label from the Bézier curve of the current layer that holds it and destroys
  // it; the pointer must not be used afterwards.
  void Delete_QLabel_Current_Layer(QLabel* label);
  bool IsObjectFirstLast(const CDrawObj* obj, bool first) const;
  // Appends the parameter name of every title-block text of the current layer that has
  // one, in list order.
  void GetFieldNames(CStringArray& names) const;
  // The union of the layers' covered rectangles; (0, 0, 0, 0) without layers.
  CRect GetUsedRect() const;
  // A text may always be deleted.
  int SmazatText(CDrawObj*) const { return 1; }
  // Removes and destroys every layer with its objects and clears the document's own
  // repository (never the one a diagram page shares with the other pages).
  void DeleteContents();

  QNumber GetRastr() const { return m_rastr; }
  // 0 when the value equals the grid step, else stores it and 1.
  int SetRastr(QNumber step);
  int GetVersion() const { return m_version; }
  int GetZoom() const { return m_zoom; }
  void SetZoom(int zoom) { m_zoom = zoom; }

  // ---- purging what no object uses
  // Drops the part descriptions of the repository that no placed symbol of the document
  // uses, then purges inside each remaining description; the counts before and after.
  // True when anything was dropped, inside a remaining description too.
  bool PurgeZdgs(PurgeStat& stat);
  // Drops the image data records of the document's own repository that no image object
  // of the document uses; the counts before and after.
  void PurgeImages(PurgeStat& stat);
  // Inserts the image file at the point, sized from its pixels with the larger side at
  // most maxSize; the same image stored already is reused. False when the file cannot be
  // read as an image.
  virtual bool NewImage(CPoint position, const CString& path, int maxSize, bool select);

  // ---- repository
  // The image data record of the GUID from the repository (owned there), or null.
  QImageDescription* GetImageDescFromGuid(const CString& guid);
  // The part description with that library GUID, or null.
  virtual const QDocZdg* GetPdFromGuid(const CString& guid) const;
  virtual Repository* GetRepository();
  virtual const Repository* GetRepositoryConst() const;

  // ---- the document as a whole
  // The document's name; for a part description the library name of the part.
  virtual CString GetName() const;
  // The file extension and type word ("zdg", "sxe" ...).
  virtual CString GetExtension() const = 0;
  // The drawing area in document units.
  virtual CRect GetRect() const = 0;
  // Landscape or portrait; the base tells it from the drawing area.
  virtual EnumPageOri GetPageOri() const;
  // How many printer sheets the document spans across and down; 1 by 1 here.
  virtual void GetNumberOfPagesReal(int& across, int& down);
  // Print ratio in percent.
  virtual int GetRatioTisk() { return 100; }
  // Draws the document into a rectangle of a device context, for an image: width and
  // height of the target, its top-left offset, a fixed scale, full detail. Nothing here.
  virtual void ToImage(CDC* dc, int width, int height, CSize offset, int fixedScale, bool fullDetail);
  // Writes the content into the current element; 0 means failure.
  virtual int SaveToXml(CMarkup* writer) const;
  // Writes the document to a file in its own format: root "document" with "type" and
  // "version", then the content. False (the file untouched) when the content fails.
  bool WriteToFile(const CString& path) const;
  // Loads a document from a file.
  virtual int LoadFromPath(const CString& path);

  // ---- drawing
  // Draws every layer through the placement, with the colours and the parameters (name,
  // value) of the symbol that draws it; with grid, the simple grid under the current layer.
  void DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                       const std::vector<std::pair<CString, CString>>* params, bool grid) const;
  // Draws the whole document (type preview_whole, without details) or one layer
  // (preview_layer, shown even when hidden) fitted into the target rectangle, keeping the
  // proportions and centred across the free direction; the two margins shift it.
  void DrawPreview(CDC* dc, const CRect& target, int marginA, int marginB, int layerIndex, preview_type type) const;

  // ---- what a drawing object asks of the diagram page it lies on. A diagram page
  // (QDocSxe) answers; every other document is no diagram page and has none of these.
  virtual bool IsDiagramPage() const { return false; }
  // The diagram's fonts, shared by all pages; null where there is none.
  virtual QFontCollection* GetFontCollection() { return nullptr; }
  // The diagram's wire-numbering settings; null means that no wire-name label is added.
  virtual QSettingsNumberingWire* GetSettingsNumberingWire() const { return nullptr; }
  // "/page.zone" of a point of the page; empty on any other document.
  virtual CString GetPageAndZone(const CPoint&) { return CString(); }

 protected:
  // Removes the image data of the image object from the repository unless another
  // image object of the document shows it. A repository shared with other pages is left
  // alone: the other pages may show it too (the diagram's purge drops what none uses).
  virtual void RemoveImage(QImage* image);
  // A placed symbol read from its element, sized and added (after the legacy split);
  // selected with its satellites when select is non-zero (pasted symbols).
  CDrawObj* MakeCElem(CMarkup* reader, int select = 0);
  // A symbol of any kind just read from its element: sized and added in the same way.
  CDrawObj* AddReadSymbol(CElem* symbol, int select = 0);
  // Adds the object to the current layer (see AddSimply, without the legacy split).
  void AddIntoCurrentLayer(CDrawObj* obj, int select);
  // Files older than version 60: the first objects go to the first layer, the rest to
  // the last one.
  void ApplyLegacyLayerSplit();
  // Reads the "layer" children of the current element.
  void LoadLayersFromXml(CMarkup* reader, bool select);
  // Reads the objects of a pasted document's "currentLayer" into the current layer, selected.
  void LoadFromXmlFileCurrentLayerCommon(CMarkup* reader);
  // Writes "layers" with all layers (the selected objects only when selectedOnly).
  void SaveToXmlInner(CMarkup* writer, int selectedOnly) const;
  // Writes "currentLayer" with the current layer.
  void SaveToXmlInnerCurrentLayer(CMarkup* writer, int selectedOnly) const;
  // The axes and the spacing lines of a symbol-like document, under its current layer.
  void DrawGridSimple(CDC* dc) const;

  int m_version = 0;  // format version of the file read, in tenths ("12" is 120)
  QLayersCollection m_layers;
  int m_currentLayer = 0;
  bool m_initialised = false;
  Repository m_repository;
  int m_zoom = 100;       // percent
  QNumber m_rastr{20};    // grid step, document units
  int m_layerStop = 0;    // files older than version 60: objects of the first layer
  int m_legacyCount = 0;  // objects counted while the legacy layer split applies

 private:
  // Makes the document the object's owner and takes it out of every removed-object queue.
  void Adopt(CDrawObj* obj);
};
