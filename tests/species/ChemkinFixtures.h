#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "species/ChemkinSpecie.h"
#include "species/ChemkinSpecieLite.h"

// A Chemkin-II block as four editable lines; columns are counted from 1 as in the format.
struct ChemkinBlock {
    std::string lines[4] = {
        "CH4TEST           T 1/99C   1H   4          G   300.000  5000.000 1000.00      1",
        "+1.80000000E+00+9.50000000E-03-3.30000000E-06+5.20000000E-10-3.00000000E-14    2",
        "-1.07060000E+04+1.55000000E+01+4.20000000E+00-3.00000000E-03+3.00000000E-05    3",
        "-2.50000000E-08+7.00000000E-12-1.02000000E+04-9.70000000E-01                   4",
    };

    ChemkinBlock& Set(int line, int column, const std::string& text) {
        lines[line - 1].replace(column - 1, text.size(), text);
        return *this;
    }
    std::string Text() const {
        return lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n";
    }
    // The same block written as a one-interval record: common temperature equal to Thigh.
    static ChemkinBlock OneInterval() {
        ChemkinBlock b;
        b.Set(1, 66, " 5000.00");
        return b;
    }
};

template <class Record>
struct Estimated {
    int weight = 0;
    std::string log;
    std::unique_ptr<Record> record;
};

// Runs Estimate and, on a match, Create of one class on @p text.
template <class Record>
Estimated<Record> EstimateAndCreate(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream log;
    Estimated<Record> result;
    result.weight = Record::Estimate(in, &log);
    if (result.weight > 0) {
        int error = -1;
        result.record.reset(static_cast<Record*>(Record::Create(in, &error, &log)));
    }
    result.log = log.str();
    return result;
}
