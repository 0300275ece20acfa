/*
 * Stores a series as parallel x and y arrays and keeps their smallest and largest values as points
 * arrive. setData() starts the bounds afresh, while appendData() scans just the new points.
 * bounds() gives the default range while there are no points.
 */
#include "Profile.h"

#include <cmath>

#include "ProfileException.h"

Profile::Profile(int key, const std::string& name, std::uint32_t color)
    : m_key(key), m_name(name), m_inLegend(!name.empty()), m_line(2, color) {}

void Profile::setData(const double* x, const double* y, int count) {
    if (count <= 0) throw ProfileException("Incorrect count requested!");
    m_x.clear();
    m_y.clear();
    m_x.assign(x, x + count);
    m_y.assign(y, y + count);
    if (count != static_cast<int>(m_x.size()) || m_x.size() != m_y.size())
        throw ProfileException("SetData failed!");
    extendBounds(0);
}

void Profile::appendData(const double* x, const double* y, int count) {
    if (count <= 0) throw ProfileException("Incorrect count requested!");
    const std::size_t from = m_x.size();
    // Both arrays get their room first: if memory runs out here, neither has grown and their
    // lengths still match.
    m_x.reserve(from + count);
    m_y.reserve(from + count);
    m_x.insert(m_x.end(), x, x + count);
    m_y.insert(m_y.end(), y, y + count);
    extendBounds(from);
}

void Profile::point(int index, double& x, double& y) const {
    if (m_x.empty()) throw ProfileException("Empty profile accessed!");
    if (index < 0 || index >= count()) throw ProfileException("Incorrect index requested!");
    x = m_x[index];
    y = m_y[index];
}

DataBounds Profile::bounds() const {
    // Points whose x or y values are all infinite or NaN leave NaN bounds on that axis.
    return m_x.empty() ? DataBounds{} : m_bounds;
}

void Profile::extendBounds(std::size_t from) {
    // Points that are not finite numbers have no place on an axis and do not widen it.
    if (from == 0) {
        const double nan = std::nan("");
        m_bounds = {nan, nan, nan, nan};
    }
    for (std::size_t i = from; i < m_x.size(); ++i) {
        const double x = m_x[i];
        const double y = m_y[i];
        if (std::isfinite(x)) {
            // A comparison with NaN is false, so the negated test admits the first finite value: 3
            // then 1 gives xMin 1 and xMax 3.
            if (!(m_bounds.xMin <= x)) m_bounds.xMin = x;
            if (!(m_bounds.xMax >= x)) m_bounds.xMax = x;
        }
        if (std::isfinite(y)) {
            if (!(m_bounds.yMin <= y)) m_bounds.yMin = y;
            if (!(m_bounds.yMax >= y)) m_bounds.yMax = y;
        }
    }
}
