#pragma once

#include <map>
#include <vector>

/// @brief Groups of profiles that blink together: an ordered multimap from group identifier to
/// profile key.
///
/// A new group holds one placeholder entry (key -1) until its first profile joins. Identifiers
/// come from one counter shared by every chart of the process and are never reused.
class GroupTable {
public:
    /// @brief Key of the placeholder entry of an empty group.
    static constexpr int kPlaceholder = -1;

    /// @brief Creates a group with the next identifier of the process and returns it.
    int createGroup();
    /// @brief Removes every entry of the group; an unknown group is left alone.
    void deleteGroup(int id);
    /// @brief Adds key to the group; throws GroupException when the group has no entry.
    void addProfile(int key, int id);
    /// @brief Identifier of the first group in identifier order that holds key; -1 when none.
    int groupOf(int key) const;
    /// @brief Whether the group holds key.
    bool contains(int key, int id) const;
    /// @brief Whether the group has any entry (created and not deleted).
    bool exists(int id) const;
    /// @brief The keys of the group, placeholder left out.
    std::vector<int> keys(int id) const;
    /// @brief Number of entries, placeholders included.
    int size() const { return static_cast<int>(m_entries.size()); }

private:
    std::multimap<int, int> m_entries;
};
