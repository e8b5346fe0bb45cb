#pragma once

#include <algorithm>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine2d
{

// A table of entries keyed by a target's full address, iterated in insertion order (entries
// added later come later; erasing one keeps the order of the others). Walks survive any
// change made while they run: an erased entry is never visited afterwards, and entries
// appended during a walk are visited by it. Main thread only.
template <typename Entry> class TargetTable
{
    using EntryList = std::list<std::unique_ptr<Entry>>;

public:
    TargetTable() = default;
    TargetTable(const TargetTable&) = delete;
    TargetTable& operator=(const TargetTable&) = delete;

    // Null when the target has no entry.
    Entry* find(const void* target) const
    {
        auto found = m_index.find(target);
        return found == m_index.end() ? nullptr : found->second->get();
    }

    // Appends the entry under the target, which must not have one yet; returns the entry.
    Entry* insert(const void* target, std::unique_ptr<Entry> entry)
    {
        auto position = m_entries.insert(m_entries.end(), std::move(entry));
        m_index.emplace(target, position);
        return position->get();
    }

    // Takes the target's entry out of the table and hands it to the caller; null when absent.
    std::unique_ptr<Entry> erase(const void* target)
    {
        auto found = m_index.find(target);
        if (found == m_index.end())
        {
            return nullptr;
        }
        auto position = found->second;
        m_index.erase(found);
        for (Walk* walk : m_walks)
        {
            walk->skipErased(position);
        }
        std::unique_ptr<Entry> entry = std::move(*position);
        m_entries.erase(position);
        return entry;
    }

    bool isEmpty() const
    {
        return m_entries.empty();
    }

    size_t size() const
    {
        return m_entries.size();
    }

    // Visits the entries in order: enter() gives the next entry (null at the end), leave()
    // finishes it; the entry that follows is read only then, so appended entries are seen.
    class Walk
    {
    public:
        explicit Walk(TargetTable& table) : m_table(table), m_position(table.m_entries.begin())
        {
            table.m_walks.push_back(this);
        }

        ~Walk()
        {
            auto& walks = m_table.m_walks;
            walks.erase(std::find(walks.begin(), walks.end(), this));
        }

        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        Entry* enter()
        {
            m_isVisiting = true;
            m_wasErased = false;
            return m_position == m_table.m_entries.end() ? nullptr : m_position->get();
        }

        void leave()
        {
            // An entry erased during its visit already moved the walk to its successor.
            if (!m_wasErased && m_position != m_table.m_entries.end())
            {
                ++m_position;
            }
            m_isVisiting = false;
            m_wasErased = false;
        }

    private:
        friend class TargetTable;

        void skipErased(typename EntryList::iterator erased)
        {
            if (erased != m_position)
            {
                return;
            }
            ++m_position;
            if (m_isVisiting)
            {
                m_wasErased = true;
            }
        }

        TargetTable& m_table;
        typename EntryList::iterator m_position;
        bool m_isVisiting = false;
        bool m_wasErased = false;
    };

private:
    EntryList m_entries;
    std::unordered_map<const void*, typename EntryList::iterator> m_index;
    std::vector<Walk*> m_walks;
};

} // namespace engine2d
