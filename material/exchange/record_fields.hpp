#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The fields of one record in a single block: their texts one after another,
// then where each ends, in as few bytes as the texts' length needs. A list of
// 100,000 notes of 256 fields is then about its own size, not 32 bytes and a
// heap block a field, and a short line fits in the string itself.
class RecordFields {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterator() = default;
        Iterator(const RecordFields* fields, std::size_t at) : fields_(fields), at_(at) {}
        std::string_view operator*() const { return (*fields_)[at_]; }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        const RecordFields* fields_ = nullptr;
        std::size_t at_ = 0;
    };

    RecordFields() = default;
    explicit RecordFields(const std::vector<std::string>& fields);
    explicit RecordFields(const std::vector<std::string_view>& fields);
    RecordFields(std::initializer_list<std::string_view> fields);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t index) const;
    std::string_view back() const { return (*this)[count_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

    // Rebuilds the block: for a field changed now and then, not in a loop
    // over every field of a long record.
    void replace(std::size_t index, std::string_view text);
    // Gives the block back, not only empties it.
    void release();

    std::vector<std::string> strings() const;
    bool operator==(const RecordFields& other) const = default;

  private:
    template <typename Texts>
    void assign(const Texts& texts);
    std::size_t endOf(std::size_t index) const;
    std::size_t textSize() const { return bytes_.size() - std::size_t{count_} * width_; }

    std::string bytes_;
    std::uint32_t count_ = 0;
    std::uint8_t width_ = 1;  // bytes an end takes: 1, 2, 4 or 8
};

}  // namespace vek
