#pragma once
// The pages of a diagram: it owns the drawing pages, the diagram's repository and fonts,
// its print, printer, report-print, page, reference-grid and wire-numbering settings, the
// components of all symbols, and builds the cable list from the cable symbols.
#include "CString.h"
#include "documents/QFontCollection.h"
#include "documents/QKbxPosition.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsRefGrid.h"
#include "documents/Repository.h"
#include "electrical/QCable.h"

class CMarkup;
class QPrintReportsSettings;

class QCollectionPages {
 public:
  QCollectionPages();
  virtual ~QCollectionPages();
  QCollectionPages(const QCollectionPages&) = delete;
  QCollectionPages& operator=(const QCollectionPages&) = delete;

  // Starts a new diagram from the program-wide settings and the profile's author.
  void OnNewDocument();
  // Writes the settings elements among the children of the root element.
  void SaveToXml(CMarkup* writer) const;
  // Reads the settings elements among the children of the root element.
  void LoadDocumentAttributes(CMarkup* reader);
  void LoadLegacyDocumentAttributes(CMarkup* reader);
  // Replaces the report print settings and stores them in the profile; true when they differed.
  bool Set_Print_Report_Settings(const QPrintReportsSettings& settings);
  // Renames the cable old to newName: its record in the cable list, the cable symbols
  // named old on every page and the cable of their wires. Refused (false, nothing
  // changes) when the list holds another cable of the new name, whose record would be
  // lost; the caller tells the user ("ids_cable_name_exists").
  bool RenameCable(const CString& oldName, const CString& newName);
  // The diagram's cable list: what the user typed about each cable.
  QCables* GetCables() { return &m_cables; }
  const QCables* GetCables() const { return &m_cables; }
  // Adds a record of that name unless one exists.
  void AddCable(const CString& name) { m_cables.AddCableIfDoesNotExist(name); }

  // The diagram's single repository, used by every page.
  Repository* GetRepository() { return &m_repository; }
  const Repository* GetRepositoryConst() const { return &m_repository; }
  // The diagram's fonts, shared by all pages.
  QFontCollection* GetFontCollection() { return &m_fonts; }
  QSettingsRefGrid* GetSettingsRefGrid() { return &m_settingsRefGrid; }
  const QSettingsRefGrid* GetSettingsRefGrid() const { return &m_settingsRefGrid; }
  QSettingsNumberingWire* GetSettingsNumberingWire() { return &m_settingsNumberingWire; }
  // The title-block placement of all pages that name none of their own.
  QKbxPosition* GetKbxPosition() { return &m_kbxPosition; }
  const QKbxPosition* GetKbxPosition() const { return &m_kbxPosition; }

 private:
  QFontCollection m_fonts;
  QSettingsRefGrid m_settingsRefGrid;
  QSettingsNumberingWire m_settingsNumberingWire;
  QKbxPosition m_kbxPosition;
  Repository m_repository;
  QCables m_cables;
};
