/*
 * Defines the interface's defaulted destructor out of line, in one translation unit.
 */
#include "IAttributesHolder.h"

IAttributesHolder::~IAttributesHolder() = default;
