// TKeyedList: the model's string lists with objects: records kept in insertion order under a
// text key, found by key, optionally sorted by key.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz {

template <class T>
class TKeyedList {
 public:
  struct Entry {
    std::string key;
    std::unique_ptr<T> object;
  };

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const std::string& Key(int index) const { return entries_[index].key; }
  T& operator[](int index) { return *entries_[index].object; }
  const T& operator[](int index) const { return *entries_[index].object; }

  // The record under `key` (exact), or nullptr.
  T* Find(std::string_view key) {
    for (Entry& entry : entries_)
      if (entry.key == key) return entry.object.get();
    return nullptr;
  }
  const T* Find(std::string_view key) const { return const_cast<TKeyedList*>(this)->Find(key); }
  // Appends a record under `key`.
  T& Add(std::string key, T object) {
    entries_.push_back({std::move(key), std::make_unique<T>(std::move(object))});
    return *entries_.back().object;
  }
  // The record under `key`, appended as `make()` gives it when missing.
  template <class Make>
  T& FindOrAdd(std::string_view key, Make&& make) {
    if (T* found = Find(key)) return *found;
    return Add(std::string(key), make());
  }

  // Sorts by key with `less` (stable: equal keys keep their order).
  template <class Less>
  void SortByKey(Less&& less) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return less(a.key, b.key); });
  }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace dz
