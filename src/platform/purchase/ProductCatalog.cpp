/*
 * Turns a JSON document into a checked list of products. Parse and Load differ in where the
 * document comes from and then share FromDocument, which yields either a full catalogue or one
 * message. Reading stops at the first entry that fails, so a partly read list is not handed out.
 */
#include "platform/purchase/ProductCatalog.h"

#include <array>
#include <climits>
#include <set>

#include "fmt/format.h"
#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"

namespace varnhold::platform {

using nlohmann::json;

namespace {

// Names as the data file writes them, in the order of ProductKind.
constexpr std::array<std::string_view, 4> kKindNames{"energy", "gold", "gems", "limited_offer"};

bool NeedsCount(ProductKind kind) { return kind == ProductKind::Gold || kind == ProductKind::Gems; }

bool ReadProduct(JsonEntryReader& reader, Product& product) {
    reader.Text("id", product.id);
    reader.Enum("kind", product.kind, kKindNames);
    if (reader.Has("price")) reader.Text("price", product.price, true);
    // kind has to be read before this choice, and ok() keeps a failed read from choosing by the
    // default kind.
    if (reader.ok() && NeedsCount(product.kind))
        reader.Int("count", product.count, 1);
    else
        reader.Skip("count");  // the other kinds ignore any count
    return reader.CheckKnownKeys();
}

// Built before the entry is checked, so it must cope with entries that are no objects or have no
// text id. The index counts from 0: the third entry is products[2].
std::string EntryName(size_t index, const json& entry) {
    auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (entry.is_object() && id != entry.end() && id->is_string())
        return fmt::format("products[{}] (id \"{}\")", index, id->get<std::string>());
    return fmt::format("products[{}]", index);
}

ProductCatalogLoad Failed(std::string message) { return {std::nullopt, std::move(message)}; }

bool ReadProducts(const json& root, const std::string& source, std::string& error,
                  std::vector<Product>& products) {
    JsonEntryReader top(root, source, error, "");
    if (!root.is_object()) return top.FailEntry("must hold one JSON object");
    const json* list = top.List("products");
    if (!list || !top.CheckKnownKeys()) return false;
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        JsonEntryReader reader(entry, source, error, EntryName(i, entry));
        if (!entry.is_object()) return reader.FailEntry("must be an object");
        Product product;
        if (!ReadProduct(reader, product)) return false;
        // insert copies the id, so product can still be moved into the list afterwards.
        if (!ids.insert(product.id).second) return reader.Fail("id", "is used by an earlier product");
        products.push_back(std::move(product));
    }
    return true;
}

ProductCatalogLoad FromDocument(const DataDocument::Result& parsed) {
    if (!parsed) return Failed(parsed.error);
    std::string error;
    std::vector<Product> products;
    if (!ReadProducts(*parsed.document, parsed.fileName, error, products)) return Failed(error);
    return {ProductCatalog(std::move(products)), {}};
}

}  // namespace

ProductCatalogLoad ProductCatalog::Parse(std::string_view text, const std::string& source) {
    return FromDocument(DataDocument::Parse(text, source));
}

ProductCatalogLoad ProductCatalog::Load(const std::filesystem::path& file) {
    return FromDocument(DataDocument::Load(file));
}

// The pointer leads into entries and lasts as long as this catalogue keeps them. With repeated
// ids, possible through the vector constructor, the first match wins.
const Product* ProductCatalog::Find(std::string_view id) const {
    for (const auto& product : entries)
        if (product.id == id) return &product;
    return nullptr;
}

}  // namespace varnhold::platform
