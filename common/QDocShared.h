#pragma once
// The document model that drawing objects belong to: the abstract base of the diagram
// page, the part symbol, the IC symbol, the title block and the snippet. It owns its
// layers and, through them, every drawing object added to it, and one repository of the
// part descriptions, title blocks, images and dimension styles that its objects use.
#include <utility>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "PositionAspect.h"
#include "QLayer.h"
#include "QNumber.h"
#include "Repository.h"

class CDC;
class CDrawObj;
class CMarkup;
class CSpoj;
class ObjColors;
class QCableSymbol;
class QDocZdg;
class QImageDescription;

class QDocShared {
 public:
  QDocShared();
  virtual ~QDocShared();
  QDocShared(const QDocShared&) = delete;
  QDocShared& operator=(const QDocShared&) = delete;

  // Adds the object at the end of the current layer; the document owns it from then on.
  void Add(CDrawObj* obj);
  // Adds the object to the current layer (selected when select is non-zero); returns it.
  CDrawObj* AddSimply(CDrawObj* obj, int select);
  // Adds the object to the layer that holds the model; logs and adds nothing when the
  // model lies in no layer.
  void AddIntoSameLayerAsModel(CDrawObj* obj, CDrawObj* model);
  // Takes the object out of the layer that holds it (not deleted); 1 when found.
  int Remove(CDrawObj* obj);

  // Builds the object of one XML element and adds it; null when nothing was added.
  virtual CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select);

  // The object list of the current layer, or null.
  CSoucastky* GetObjectsFromCurrentLayer();
  // Appends every wire of the current layer (a diagram page gives its own).
  virtual void GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires);
  // Clears the move marker of every wire of the current layer.
  void ClearWireMovers();
  // A diagram page clears the cable name of the wires that belonged to the cable symbol.
  virtual void OnDeleteCableSymbol(QCableSymbol* symbol);

  // The image data record of the GUID from the repository (owned there), or null.
  QImageDescription* GetImageDescFromGuid(const CString& guid);
  // The part description with that library GUID, or null.
  virtual const QDocZdg* GetPdFromGuid(const CString& guid) const;
  virtual Repository* GetRepository();
  virtual const Repository* GetRepositoryConst() const;

  // The document's name; for a part description the library name of the part.
  virtual CString GetName() const;
  // Writes the document to a file in its own format.
  bool WriteToFile(const CString& path) const;
  // Loads a document from a file.
  virtual int LoadFromPath(const CString& path);

  // Draws every object of the contents through the placement, with the colours and the
  // parameters (name, value) of the symbol that draws it.
  void DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                       const std::vector<std::pair<CString, CString>>* params, bool grid) const;

  const QLayersCollection& GetLayers() const { return m_layers; }
  int GetCurrentLayerIndex() const { return m_currentLayer; }
  QLayer* Get_Current_Layer() const { return m_layers[m_currentLayer]; }
  int GetVersion() const { return m_version; }

 protected:
  int m_version = 0;  // format version of the file read, in tenths ("12" is 120)
  QLayersCollection m_layers;
  int m_currentLayer = 0;
  bool m_initialised = false;
  Repository m_repository;
  int m_zoom = 100;       // percent
  QNumber m_rastr{20};    // grid step, document units
  int m_layerStop = 0;    // files older than version 60: objects of the first layer
  int m_legacyCount = 0;  // objects counted while the legacy layer split applies
};
