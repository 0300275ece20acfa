/*
 * Keeps the groups as multimap entries, where a placeholder marks a group that exists but has no
 * profile yet.
 */
#include "GroupTable.h"

#include <atomic>

#include "GroupException.h"

namespace {

std::atomic<int> s_nextGroup{1};

}  // namespace

int GroupTable::createGroup() {
    // The atomic step gives charts on different threads different identifiers.
    const int id = s_nextGroup.fetch_add(1);
    m_entries.emplace(id, kPlaceholder);
    return id;
}

void GroupTable::deleteGroup(int id) {
    m_entries.erase(id);
}

void GroupTable::addProfile(int key, int id) {
    auto first = m_entries.find(id);
    if (first == m_entries.end()) throw GroupException("AddProfileToGroup");
    // The placeholder is a group's only entry until now, so find cannot miss it. Group 4 goes from
    // {-1} to {7}; adding 7 again gives {7, 7}.
    if (first->second == kPlaceholder) m_entries.erase(first);
    m_entries.emplace(id, key);
}

int GroupTable::groupOf(int key) const {
    for (const auto& [id, member] : m_entries)
        if (member == key) return id;
    return -1;
}

bool GroupTable::contains(int key, int id) const {
    auto [begin, end] = m_entries.equal_range(id);
    for (auto it = begin; it != end; ++it)
        if (it->second == key) return true;
    return false;
}

bool GroupTable::exists(int id) const {
    return m_entries.count(id) != 0;
}

std::vector<int> GroupTable::keys(int id) const {
    std::vector<int> result;
    auto [begin, end] = m_entries.equal_range(id);
    for (auto it = begin; it != end; ++it)
        if (it->second != kPlaceholder) result.push_back(it->second);
    return result;
}
