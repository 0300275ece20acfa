/*
 * Defines the virtual destructor through which derived objects are deleted.
 */
#include "species/GenericFactory.h"

CGenericFactory::~CGenericFactory() = default;
