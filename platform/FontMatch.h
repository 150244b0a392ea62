#pragma once
// The installed font family that fontconfig chooses for a family name, so a face
// the system lacks ("Lucida Sans Unicode") is shown in the face that stands in for
// it everywhere else.
#include "CString.h"

namespace FontMatch {

// The family fontconfig gives for the name; the name itself when fontconfig has
// no answer.
CString MatchFamily(const CString& family);

}  // namespace FontMatch
