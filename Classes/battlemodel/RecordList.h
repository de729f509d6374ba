#pragma once

#include <cstddef>
#include <vector>

// Records of one kind (towers, enemies) in the order they were added, each under an id that is
// never given twice by the same list, found by id at once. `Record` has an `int id` that the
// list sets. A pointer a lookup answers holds only until the next add or remove.
template <class Record> class RecordList {
public:
    const std::vector<Record>& all() const { return records_; }

    // Stores `record` under a new id, which it returns.
    int add(Record record) {
        record.id = static_cast<int>(slots_.size()) + 1;
        slots_.push_back(static_cast<int>(records_.size()));
        records_.push_back(record);
        return record.id;
    }

    // Null once the record is removed, or for an id this list never gave.
    const Record* find(int id) const {
        if (id < 1 || static_cast<std::size_t>(id) > slots_.size()) {
            return nullptr;
        }
        const int slot = slots_[static_cast<std::size_t>(id - 1)];
        return slot < 0 ? nullptr : &records_[static_cast<std::size_t>(slot)];
    }
    Record* find(int id) {
        return const_cast<Record*>(static_cast<const RecordList&>(*this).find(id));
    }

    // False when there is no such record.
    bool remove(int id) {
        if (!find(id)) {
            return false;
        }
        const auto slot = static_cast<std::size_t>(slots_[static_cast<std::size_t>(id - 1)]);
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(slot));
        slots_[static_cast<std::size_t>(id - 1)] = -1;
        for (std::size_t i = slot; i < records_.size(); ++i) {
            slots_[static_cast<std::size_t>(records_[i].id - 1)] = static_cast<int>(i);
        }
        return true;
    }

    // Every record gone; the ids go on counting, so one of before is never taken for a new one.
    void clear() {
        records_.clear();
        for (int& slot : slots_) {
            slot = -1;
        }
    }

private:
    std::vector<Record> records_;
    // Indexed by id - 1: where that record stands in records_, -1 once it is gone.
    std::vector<int> slots_;
};
