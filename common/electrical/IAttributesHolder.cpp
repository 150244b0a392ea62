/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "electrical/IAttributesHolder.h"

IAttributesHolder::~IAttributesHolder() = default;
