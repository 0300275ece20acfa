#include "species/PolynomialRecord.h"

// Defined here so that the class's type information lives once, in the core library: plug-ins
// then find their records through it with dynamic_cast.
IPolynomialRecord::~IPolynomialRecord() = default;
