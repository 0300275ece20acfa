#pragma once

#include <string>

// Blocks written from the Chemkin-II layout's rules, as the files people keep hold them. The sets
// are simple enough to give exact values: Cp/R = a1 + a2 T on each interval.

// Line 1: name (columns 1-18), comment (19-24), four element fields (25-44), phase letter (45),
// 300, 5000 and 1000 K (46-73), the fifth element field (74-78), 1 in column 80.
inline std::string Line1(const std::string& name, const std::string& fields,
                         const std::string& phase = "G", const std::string& fifth = "     ") {
    std::string line = name;
    line.resize(18, ' ');
    line += "TEST  ";
    line += fields;
    line.resize(44, ' ');
    return line + phase + "   300.000  5000.000 1000.00" + fifth + " 1";
}

// Upper set 3.5 + 1e-4 T (a6 -1000, a7 5), lower set 3.0 + 1e-4 T (a6 -900, a7 4).
inline std::string Coefficients() {
    return "+3.50000000E+00+1.00000000E-04+0.00000000E+00+0.00000000E+00+0.00000000E+00    2\n"
           "-1.00000000E+03+5.00000000E+00+3.00000000E+00+1.00000000E-04+0.00000000E+00    3\n"
           "+0.00000000E+00+0.00000000E+00-9.00000000E+02+4.00000000E+00                   4\n";
}

// The same set on both intervals, so that a check finds no jump: Cp/R = 3.5 + 1e-4 T.
inline std::string SmoothCoefficients() {
    return "+3.50000000E+00+1.00000000E-04+0.00000000E+00+0.00000000E+00+0.00000000E+00    2\n"
           "-1.00000000E+03+5.00000000E+00+3.50000000E+00+1.00000000E-04+0.00000000E+00    3\n"
           "+0.00000000E+00+0.00000000E+00-1.00000000E+03+5.00000000E+00                   4\n";
}

inline std::string Block(const std::string& line1) {
    return line1 + "\n" + Coefficients();
}

inline std::string SmoothBlock(const std::string& name, const std::string& fields) {
    return Line1(name, fields) + "\n" + SmoothCoefficients();
}

// A mechanism file with all four sections: H2, O2, OH and H2O have thermo data, HO2 is declared
// without.
inline std::string MechanismFile() {
    return "! a mechanism of our own\n"
           "ELEMENTS\n"
           "H O\n"
           "END\n"
           "SPECIES\n"
           "H2 O2 OH H2O  ! water last\n"
           "HO2\n"
           "END\n"
           "THERMO ALL\n"
           "   300.000  1000.000  5000.000\n" +
           SmoothBlock("H2", "H   2") + SmoothBlock("O2", "O   2") +
           SmoothBlock("OH", "O   1H   1") + SmoothBlock("H2O", "H   2O   1") +
           "END\n"
           "REACTIONS\n"
           "H2+O2=2OH   1.7E13  0.0  47780.\n"
           "END\n";
}
