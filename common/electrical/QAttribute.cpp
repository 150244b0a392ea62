/*
 * Tells system names by their leading underscore; an empty name is none.
 */
#include "electrical/QAttribute.h"

bool QAttribute::IsSystemName(const CString& name) {
  return !name.IsEmpty() && name[0] == L'_';
}
