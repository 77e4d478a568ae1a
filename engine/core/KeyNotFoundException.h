#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A look-up in a keyed map found nothing under the key.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

// A position outside a list.
class IndexOutOfRangeException : public std::out_of_range {
public:
    IndexOutOfRangeException()
        : std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.") {}
};

} // namespace engine
