#include "material/exchange/record_fields.hpp"

#include <cstring>
#include <limits>

namespace vek {

namespace {

std::uint8_t widthFor(std::size_t textSize)
{
    if (textSize <= std::numeric_limits<std::uint8_t>::max()) return 1;
    if (textSize <= std::numeric_limits<std::uint16_t>::max()) return 2;
    if (textSize <= std::numeric_limits<std::uint32_t>::max()) return 4;
    return 8;
}

}  // namespace

template <typename Texts>
void RecordFields::assign(const Texts& texts)
{
    std::size_t total = 0;
    for (const auto& text : texts)
        total += std::string_view(text).size();
    const std::uint8_t width = widthFor(total);
    // Sized once and written in place: a wide record is built field by field
    // for every note of a large collection.
    std::string bytes(total + texts.size() * width, '\0');
    char* const text = bytes.data();
    char* ends = text + total;
    std::size_t end = 0;
    for (const auto& field : texts) {
        const std::string_view view(field);
        if (!view.empty()) std::memcpy(text + end, view.data(), view.size());
        end += view.size();
        // Little-endian whatever the machine: the block is never written out,
        // but one order keeps reading it simple.
        for (std::uint8_t b = 0; b < width; ++b)
            *ends++ = static_cast<char>((end >> (8 * b)) & 0xFF);
    }
    bytes_ = std::move(bytes);
    count_ = static_cast<std::uint32_t>(texts.size());
    width_ = width;
}

RecordFields::RecordFields(const std::vector<std::string>& fields)
{
    assign(fields);
}

RecordFields::RecordFields(const std::vector<std::string_view>& fields)
{
    assign(fields);
}

RecordFields::RecordFields(std::initializer_list<std::string_view> fields)
{
    assign(fields);
}

std::size_t RecordFields::endOf(std::size_t index) const
{
    const std::size_t at = textSize() + index * width_;
    std::size_t end = 0;
    for (std::uint8_t b = 0; b < width_; ++b)
        end |= static_cast<std::size_t>(static_cast<unsigned char>(bytes_[at + b])) << (8 * b);
    return end;
}

std::string_view RecordFields::operator[](std::size_t index) const
{
    const std::size_t start = index == 0 ? 0 : endOf(index - 1);
    return std::string_view(bytes_).substr(start, endOf(index) - start);
}

void RecordFields::replace(std::size_t index, std::string_view text)
{
    std::vector<std::string_view> texts(begin(), end());
    texts[index] = text;
    // The views point into the old block, which assign copies before it lets go.
    assign(texts);
}

void RecordFields::release()
{
    std::string().swap(bytes_);
    count_ = 0;
    width_ = 1;
}

std::vector<std::string> RecordFields::strings() const
{
    return {begin(), end()};
}

}  // namespace vek
