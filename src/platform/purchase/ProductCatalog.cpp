#include "platform/purchase/ProductCatalog.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "fmt/format.h"

namespace varnhold::platform {

using nlohmann::json;

namespace {

std::optional<ProductKind> KindFromText(const std::string& text) {
    if (text == "energy") return ProductKind::Energy;
    if (text == "gold") return ProductKind::Gold;
    if (text == "gems") return ProductKind::Gems;
    if (text == "limited_offer") return ProductKind::LimitedOffer;
    return std::nullopt;
}

bool NeedsCount(ProductKind kind) { return kind == ProductKind::Gold || kind == ProductKind::Gems; }

// Checks one entry; returns the problem ("field \"x\": ...") or nothing when it is sound.
std::optional<std::string> ReadProduct(const json& entry, Product& product) {
    if (!entry.is_object()) return std::string("not an object");
    auto id = entry.find("id");
    if (id == entry.end()) return std::string("field \"id\": missing");
    if (!id->is_string() || id->get_ref<const std::string&>().empty())
        return std::string("field \"id\": must be a non-empty text");
    product.id = id->get<std::string>();
    auto kind = entry.find("kind");
    if (kind == entry.end()) return std::string("field \"kind\": missing");
    std::optional<ProductKind> parsed =
        kind->is_string() ? KindFromText(kind->get<std::string>()) : std::nullopt;
    if (!parsed) return std::string("field \"kind\": must be one of energy, gold, gems, limited_offer");
    product.kind = *parsed;
    auto price = entry.find("price");
    if (price != entry.end()) {
        if (!price->is_string()) return std::string("field \"price\": must be a text");
        product.price = price->get<std::string>();
    }
    if (!NeedsCount(product.kind)) return std::nullopt;  // any count is ignored
    auto count = entry.find("count");
    if (count == entry.end()) return std::string("field \"count\": missing");
    bool whole = count->is_number_integer() || count->is_number_unsigned();
    if (!whole || count->get<int64_t>() <= 0 || count->get<int64_t>() > std::numeric_limits<int32_t>::max())
        return std::string("field \"count\": must be a positive whole number");
    product.count = static_cast<int32_t>(count->get<int64_t>());
    return std::nullopt;
}

std::string EntryName(size_t index, const json& entry) {
    auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (entry.is_object() && id != entry.end() && id->is_string())
        return fmt::format("products[{}] (id \"{}\")", index, id->get<std::string>());
    return fmt::format("products[{}]", index);
}

ProductCatalogLoad Failed(std::string message) { return {std::nullopt, std::move(message)}; }

ProductCatalogLoad ReadCatalog(const json& root, const std::string& source) {
    if (!root.is_object()) return Failed(fmt::format("{}: not a JSON object", source));
    auto list = root.find("products");
    if (list == root.end() || !list->is_array())
        return Failed(fmt::format("{}: field \"products\": must be a list of products", source));
    std::vector<Product> products;
    std::set<std::string> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        Product product;
        if (auto problem = ReadProduct(entry, product))
            return Failed(fmt::format("{}: {}: {}", source, EntryName(i, entry), *problem));
        if (!ids.insert(product.id).second)
            return Failed(
                fmt::format("{}: {}: field \"id\": used by an earlier product", source, EntryName(i, entry)));
        products.push_back(std::move(product));
    }
    return {ProductCatalog(std::move(products)), {}};
}

}  // namespace

ProductCatalogLoad ProductCatalog::Parse(std::string_view text, const std::string& source) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Failed(fmt::format("{}: not valid JSON", source));
    try {
        return ReadCatalog(root, source);
    } catch (const json::exception& e) {  // every access is checked first; this only guards against a slip
        return Failed(fmt::format("{}: {}", source, e.what()));
    }
}

ProductCatalogLoad ProductCatalog::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed(fmt::format("{}: cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Failed(fmt::format("{}: cannot be read", file.string()));
    return Parse(text.str(), file.string());
}

const Product* ProductCatalog::Find(std::string_view id) const {
    for (const auto& product : entries)
        if (product.id == id) return &product;
    return nullptr;
}

}  // namespace varnhold::platform
