/*
 * Implements the shared null value, number truncation, value comparison and the dictionary's key
 * storage. Entries stay in a vector in insertion order. Once there are more than kIndexThreshold
 * of them, a hash index also maps each key to its position. Every change keeps that index in step
 * with the vector.
 */
#include "pdf/read/pdf_object.h"

#include <cmath>
#include <limits>

namespace quillet {

// Created on first call; every caller gets the same pointer, so two results of instance() are
// equal under samePdfValue.
const PdfObjectPtr& PdfNull::instance() {
    static const PdfObjectPtr null = std::make_shared<PdfNull>();
    return null;
}

// 2^63 itself is out of range, so values at or above it saturate: 1e300 gives the int64 maximum,
// -3.7 gives -3.
int64_t saturatingIntegerPart(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::trunc(value));
}

int64_t PdfNumber::integerPart() const {
    return isInteger ? integer : saturatingIntegerPart(real);
}

PdfDict::PdfDict(std::initializer_list<Entry> entries) : PdfObject(kKind) {
    for (const auto& [key, value] : entries) set(key, value);
}

std::optional<size_t> PdfDict::find(std::string_view key) const {
    // Above the threshold the index holds every key; at or below it the index is empty and the
    // vector is scanned.
    if (entries_.size() > kIndexThreshold) {
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        return it->second;
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
    return std::nullopt;
}

void PdfDict::rebuildIndex() {
    index_.clear();
    if (entries_.size() <= kIndexThreshold) return;
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

PdfObjectPtr PdfDict::get(std::string_view key) const {
    auto position = find(key);
    return position ? entries_[*position].second : nullptr;
}

void PdfDict::set(std::string key, PdfObjectPtr value) {
    // Null or nothing erases instead, keeping the no-PdfNull rule; a key already present keeps its
    // position.
    if (!value || value->kind() == PdfKind::null) {
        erase(key);
        return;
    }
    if (auto position = find(key)) {
        entries_[*position].second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    // The entry that crosses the threshold builds the index from all entries; later entries add
    // only themselves.
    if (entries_.size() == kIndexThreshold + 1)
        rebuildIndex();
    else if (entries_.size() > kIndexThreshold + 1)
        index_.emplace(entries_.back().first, entries_.size() - 1);
}

void PdfDict::erase(std::string_view key) {
    auto position = find(key);
    if (!position) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*position));
    // Erasing shifts later positions down, so the index is rebuilt, and it is left empty once the
    // threshold is no longer exceeded.
    rebuildIndex();
}

std::shared_ptr<PdfDict> PdfDict::copy() const {
    auto result = std::make_shared<PdfDict>();
    result->entries_ = entries_;
    // The copied index stays valid because its positions match the copied vector; the values are
    // shared pointers, not cloned objects.
    result->index_ = index_;
    return result;
}

bool samePdfValue(const PdfObjectPtr& a, const PdfObjectPtr& b) {
    if (a == b) return true;
    if (auto* ra = as<PdfRef>(a)) {
        auto* rb = as<PdfRef>(b);
        return rb && ra->number == rb->number && ra->generation == rb->generation;
    }
    if (auto* na = as<PdfName>(a)) {
        auto* nb = as<PdfName>(b);
        return nb && na->text == nb->text;
    }
    // Numbers, strings and other kinds with equal content differ here unless they are the same
    // object.
    return false;
}

bool isName(const PdfObjectPtr& object, std::string_view text) {
    auto* name = as<PdfName>(object);
    return name && name->text == text;
}

}  // namespace quillet
