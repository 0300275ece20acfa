#pragma once

#include "species/GenericFactory.h"

/// @brief One registry entry of the loading engine: a loadable class's four functions.
struct FactoryClass {
    EstimateFunction Estimate;
    CreateFunction Create;
    LoadFunction Load;
    DescribeFunction Describe;
};
