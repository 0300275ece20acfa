#pragma once

#include <iosfwd>
#include <string>

/// @brief Common base of every object the loading engine creates.
class CGenericFactory {
public:
    virtual ~CGenericFactory();
};

/// @brief The four class-level functions every loadable class supplies to the loading engine.
using EstimateFunction = int (*)(std::istream& in, std::ostream* log);
using CreateFunction = CGenericFactory* (*)(std::istream& in, int* error, std::ostream* log);
using LoadFunction = CGenericFactory* (*)(std::istream& in, std::ostream* log);
using DescribeFunction = const std::string& (*)();
