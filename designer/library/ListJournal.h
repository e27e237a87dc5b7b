#pragma once

#include "library/LibraryChange.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vude {

// What one edit did to one record list, step by step, with what it needs to undo it: the
// earlier state of each record it changed (kept at the first change), each record it added
// and each record it took out (kept whole, with its place). Only the records the edit
// touched are copied. Undoing the steps in reverse order puts the list back exactly:
// records, order, keys shared by several records, and the addresses other records point to.
template <typename List> class ListJournal {
    using Record = typename List::RecordType;

public:
    explicit ListJournal(List& list) : list(list) {}
    ListJournal(const ListJournal&) = delete;
    ListJournal& operator=(const ListJournal&) = delete;
    // What a committed edit did moves on to the undo history.
    ListJournal(ListJournal&&) noexcept = default;

    // The record, changeable; its state before this first change is kept.
    Record& change(const Record& record) {
        Record& changeable = const_cast<Record&>(record);
        if (touched.try_emplace(&record, true).second)
            steps.push_back({&changeable, std::make_unique<Record>(record), nullptr});
        return changeable;
    }

    Record& add(Record record) {
        Record& added = list.append(std::move(record));
        touched.try_emplace(&added, false);
        steps.push_back({&added, nullptr, nullptr});
        return added;
    }

    void remove(const Record& record) {
        touched.try_emplace(&record, true);
        auto detached = std::make_unique<Detached>(list.detach(list.positionOf(record)));
        Record* taken = &detached->record();
        steps.push_back({taken, nullptr, std::move(detached)});
    }

    void rename(const Record& record, std::string newKey) {
        list.rename(change(record), std::move(newKey));
    }

    bool isEmpty() const { return steps.empty(); }

    // Undoes every step, last first, and forgets them; the records added are destroyed.
    void rollBack() {
        undo();
        forget();
    }

    // Undoes every step, last first, keeping what it takes to do them again: each step
    // turns into its own inverse, a changed record swapping states with its kept copy, an
    // added record being taken out, a removed one put back.
    void undo() {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            invert(*step);
    }
    // Does the steps again, first first, after undo().
    void redo() {
        for (Step& step : steps)
            invert(step);
    }

    // Forgets the steps, which the list keeps; the records taken out are destroyed.
    void forget() {
        steps.clear();
        touched.clear();
    }

    // Which records the steps changed, added and removed, by their keys before and after,
    // in the order the edit first touched them.
    RecordChanges changes() const {
        struct Fate {
            const Record* record;
            std::optional<std::string> keyBefore; // none: the edit added the record
            bool isThere = true;
        };
        std::vector<Fate> fates;
        std::unordered_map<const Record*, std::size_t> fateOf;
        for (const Step& step : steps) {
            const auto [found, first] = fateOf.try_emplace(step.record, fates.size());
            if (first) {
                fates.push_back({step.record, std::nullopt, true});
                if (touched.at(step.record))
                    fates.back().keyBefore = keyOf(step.before ? *step.before : *step.record);
            }
            fates[found->second].isThere = !step.detached;
        }
        RecordChanges changes;
        for (const Fate& fate : fates) {
            const Record* record = fate.record;
            const std::string& key = keyOf(*record);
            if (fate.keyBefore && fate.isThere && *fate.keyBefore == key) {
                changes.changed.push_back(key);
                continue;
            }
            if (fate.keyBefore)
                changes.removed.push_back(*fate.keyBefore);
            if (fate.isThere)
                changes.added.push_back(key);
        }
        return changes;
    }

private:
    using Detached = typename List::Detached;
    // One step: a record changed (`before` holds its earlier state), added (neither), or
    // taken out (`detached` holds it, and `record` points into it).
    struct Step {
        Record* record;
        std::unique_ptr<Record> before;
        std::unique_ptr<Detached> detached;
    };

    static const std::string& keyOf(const Record& record) { return record.*List::keyMember; }

    // Does the opposite of what the step did, and makes the step say what it did now. The
    // list must be as the step left it, which holds when steps are inverted last first to
    // undo and first first to redo.
    void invert(Step& step) {
        if (step.before) {
            list.exchange(*step.record, *step.before);
        } else if (step.detached) {
            list.reattach(*step.detached);
            step.detached.reset();
        } else {
            step.detached = std::make_unique<Detached>(list.detach(list.positionOf(*step.record)));
        }
    }
    List& list;
    std::vector<Step> steps;
    // The records the steps touched; true for those that were in the list before.
    std::unordered_map<const Record*, bool> touched;
};

} // namespace vude
