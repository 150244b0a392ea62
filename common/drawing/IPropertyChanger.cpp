/*
 * Supplies the interface's destructor and an empty default for batch registration.
 */
#include "drawing/IPropertyChanger.h"

IPropertyChanger::~IPropertyChanger() = default;

void IPropertyChanger::RegisterBatch(const std::vector<CDrawObj*>& /*objects*/) {}
