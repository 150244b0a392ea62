#pragma once
// The attribute definitions of the symbol library: a folder may hold an
// "attribs.xml" in its configuration folder ("_conf", in any case), and a placed
// symbol gets the definitions of its own folder and of every folder above it up to
// the library root, a deeper file overriding a shallower one attribute by attribute.
// The merged definitions are kept per folder until the library views are refreshed;
// all symbols of one folder share them.
#include <map>
#include <memory>

#include "CString.h"
#include "electrical/QAttributes.h"

class QAttributesCache {
 public:
  // Made on first use, for the library folder of the settings.
  static QAttributesCache* GetInstance();
  static void DestroyInstance();

  // The merged definitions of the folder of a symbol (its path relative to the
  // library root); read from the files on the first request for that folder.
  std::shared_ptr<QAttributes> GetAttributes(const CString& symbolPath);
  // Forgets every folder's definitions and takes the library folder anew from the
  // settings, so edited files and another library count from now on.
  void Clear();
  const CString& GetRoot() const { return m_root; }

 private:
  QAttributesCache();
  std::shared_ptr<QAttributes> Build(const CString& folder) const;

  CString m_root;
  std::map<CString, std::shared_ptr<QAttributes>> m_folders;  // by folder below the root
};
