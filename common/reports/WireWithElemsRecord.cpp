#include "reports/WireWithElemsRecord.h"

// Nothing is owned: the symbols and the wire belong to their documents.
WireWithElemsRecord::~WireWithElemsRecord() = default;
