#include "documents/QCollectionPages.h"

QCollectionPages::QCollectionPages() = default;

QCollectionPages::~QCollectionPages() = default;
