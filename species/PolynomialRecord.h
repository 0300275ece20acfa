#pragma once

#include <vector>

/// @brief What a record whose functions are NASA polynomials tells a writer of another layout:
/// its intervals in order of temperature and the coefficients of each.
///
/// Writers ask a record for this rather than for its class, so that records of plug-in classes
/// made of the same polynomials are written too. A class mixes it in beside CSpecie.
class IPolynomialRecord {
public:
    enum class Model {
        Nasa7,  ///< a1..a7 per interval (Chemkin-II)
        Nasa9   ///< a1..a7, b1, b2 per interval (NASA's nine-coefficient form)
    };

    struct Polynomials {
        Model model = Model::Nasa7;
        /// @brief One more bound than intervals, ascending: Tmin, the inner bounds, Tmax.
        std::vector<double> bounds;
        /// @brief One set per interval.
        std::vector<std::vector<double>> sets;
    };

    /// @brief The polynomials that serve the record's range.
    virtual Polynomials GetPolynomials() const = 0;

protected:
    virtual ~IPolynomialRecord();
};
