#pragma once
// The products the store sells, read and checked from a data file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/purchase/Product.h"

namespace varnhold::platform {

struct ProductCatalogLoad;

class ProductCatalog {
public:
    ProductCatalog() = default;
    explicit ProductCatalog(std::vector<Product> products) : entries(std::move(products)) {}

    // `source` names the text in messages (usually its file path).
    static ProductCatalogLoad Parse(std::string_view text, const std::string& source);
    static ProductCatalogLoad Load(const std::filesystem::path& file);

    const std::vector<Product>& products() const { return entries; }
    // Null for an unknown id.
    const Product* Find(std::string_view id) const;

private:
    std::vector<Product> entries;
};

// Either a catalogue or a message naming the file, the entry and the field that is wrong.
struct ProductCatalogLoad {
    std::optional<ProductCatalog> catalog;
    std::string error;
};

}  // namespace varnhold::platform
