#pragma once
// New names that are numbers: the next free number after the last name of a list, as
// the pages panel names a new page and the layer-name dialog proposes a new layer.
#include <vector>

#include "CString.h"

// The last name as a whole number, when it is one (digits only) and headroom more
// still fits an int; else fallback.
long long LastNameNumber(const std::vector<CString>& names, long long fallback, int headroom);
// The first of tries numbers from first on whose decimal text no name has (exact
// comparison); empty when all are taken.
CString FirstFreeNumber(const std::vector<CString>& names, long long first, int tries);
