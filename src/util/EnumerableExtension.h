#pragma once
// Random picks and the Fisher–Yates shuffle over any collection, drawing from the given random source.
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace varnhold::EnumerableExtension {

namespace detail {
template <class Collection>
using Element = std::ranges::range_value_t<Collection>;

// The number of picks: the smallest whole number not below `amount`; none for 0, less or not a number.
inline int PickCount(float amount) {
    if (!(amount > 0.0f)) return 0;
    const double count = std::ceil(static_cast<double>(amount));
    return count >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(count);
}

template <class Collection>
Element<Collection> At(const Collection& collection, int index) {
    return *std::next(std::ranges::begin(collection), index);
}
}  // namespace detail

// One element at a random index; none (and no draw) for an empty collection.
template <std::ranges::forward_range Collection>
std::optional<detail::Element<Collection>> RandomElement(const Collection& collection,
                                                         platform::Random& random) {
    const auto size = static_cast<int>(std::ranges::distance(collection));
    if (size == 0) return std::nullopt;
    return detail::At(collection, random.Range(0, size));
}

// Independent picks (an element may come more than once); an empty collection gives none.
template <std::ranges::forward_range Collection>
std::vector<detail::Element<Collection>> RandomSeveralElement(const Collection& collection,
                                                              float amountRandomElement,
                                                              platform::Random& random) {
    std::vector<detail::Element<Collection>> picks;
    const auto size = static_cast<int>(std::ranges::distance(collection));
    const int count = size == 0 ? 0 : detail::PickCount(amountRandomElement);
    for (int i = 0; i < count; ++i) picks.push_back(detail::At(collection, random.Range(0, size)));
    return picks;
}

// Shuffles an array in place and returns it: for n from the length down to 2, the element at a random index
// in [0, n) trades places with the one at n - 1. A single element draws nothing.
template <class T>
std::vector<T>& FisherYatesShuffle(std::vector<T>& array, platform::Random& random) {
    for (int n = static_cast<int>(array.size()); n > 1; --n) {
        const int k = random.Range(0, n);
        using std::swap;
        swap(array[static_cast<size_t>(k)], array[static_cast<size_t>(n - 1)]);
    }
    return array;
}

// Any other collection: a shuffled copy as an array; the collection itself stays as it was.
template <std::ranges::input_range Collection>
std::vector<detail::Element<Collection>> FisherYatesShuffle(const Collection& collection,
                                                            platform::Random& random) {
    std::vector<detail::Element<Collection>> array(std::ranges::begin(collection),
                                                   std::ranges::end(collection));
    FisherYatesShuffle(array, random);
    return array;
}

}  // namespace varnhold::EnumerableExtension
