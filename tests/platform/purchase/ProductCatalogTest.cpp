/*
 * Reads product lists from JSON, both the real data file and small texts written here, and checks
 * the result object that Load and Parse return. That object holds either a catalogue or an error
 * text, so each test looks at load.catalog before using the products. Good input is compared
 * product by product in file order. Bad input must give no catalogue at all and an error that
 * starts with the file name passed in, so whoever edits the data can find the faulty entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/purchase/ProductCatalog.h"

using varnhold::platform::Product;
using varnhold::platform::ProductCatalog;
using varnhold::platform::ProductKind;

TEST(ProductCatalog, TheShippedCatalogueLoads) {
    // The macro must expand to a string literal, because it is joined to the file name at compile
    // time.
    auto load = ProductCatalog::Load(VARNHOLD_SOURCE_DATA_DIR "/purchases.json");
    ASSERT_TRUE(load.catalog) << load.error;
    const ProductCatalog& catalog = *load.catalog;
    int energy = 0, offers = 0;
    std::vector<int32_t> gold, gems;
    for (const Product& p : catalog.products()) {
        if (p.kind == ProductKind::Energy) ++energy;
        if (p.kind == ProductKind::LimitedOffer) ++offers;
        if (p.kind == ProductKind::Gold) gold.push_back(p.count);
        if (p.kind == ProductKind::Gems) gems.push_back(p.count);
    }
    EXPECT_EQ(energy, 1);
    EXPECT_EQ(offers, 1);
    // The vectors are compared in file order, so reordering the packs in the data file, or
    // changing their amounts, means changing these lists too.
    EXPECT_EQ(gold, (std::vector<int32_t>{1000, 5000, 15000}));
    EXPECT_EQ(gems, (std::vector<int32_t>{80, 500, 1200}));
    ASSERT_NE(catalog.Find("gems_small"), nullptr);
    EXPECT_EQ(catalog.Find("gems_small")->count, 80);
    EXPECT_EQ(catalog.Find("nothing"), nullptr);
}

TEST(ProductCatalog, CountMattersOnlyForCurrencyPacks) {
    auto load = ProductCatalog::Parse(
        R"({"products":[{"id":"e","kind":"energy","count":-5},{"id":"o","kind":"limited_offer"},)"
        R"({"id":"g","kind":"gold","count":1000,"price":"$0.99"}]})",
        "shop.json");
    ASSERT_TRUE(load.catalog) << load.error;
    // The energy entry's count of -5 is not an error; it is ignored and becomes 0. A missing price
    // becomes an empty string.
    EXPECT_EQ(load.catalog->products(), (std::vector<Product>{{"e", ProductKind::Energy, 0, ""},
                                                              {"o", ProductKind::LimitedOffer, 0, ""},
                                                              {"g", ProductKind::Gold, 1000, "$0.99"}}));
}

TEST(ProductCatalog, ErrorsNameTheFileTheEntryAndTheField) {
    // Holds one faulty entry and the fragments that must all appear in its error text, in no
    // particular order.
    struct Case {
        std::string entry;
        std::vector<std::string> mentions;
    };
    // This valid entry takes index 0, so the faulty one is reported as products[1]. Its id is also
    // the one that the duplicate case repeats.
    const std::string good = R"({"id":"gold_small","kind":"gold","count":1000})";
    // Numbers are not bent to fit: 8.5 is not rounded, "80" is not converted from text, and
    // 3000000000 does not wrap round in 32 bits. An absent field is reported as missing,
    // separately from one with a wrong value.
    const Case cases[] = {
        {R"({"id":"gems_small","kind":"gems"})", {"products[1]", "gems_small", "\"count\"", "missing"}},
        {R"({"id":"gems_small","kind":"diamonds","count":5})", {"products[1]", "gems_small", "\"kind\""}},
        {R"({"id":"gems_small","kind":"gems","count":-80})",
         {"products[1]", "gems_small", "\"count\"", "at least 1"}},
        {R"({"id":"gems_small","kind":"gems","count":0})", {"gems_small", "\"count\""}},
        {R"({"id":"gems_small","kind":"gems","count":8.5})", {"gems_small", "\"count\""}},
        {R"({"id":"gems_small","kind":"gems","count":"80"})", {"gems_small", "\"count\""}},
        {R"({"id":"gems_small","kind":"gems","count":3000000000})", {"gems_small", "\"count\""}},
        {R"({"id":"gems_small","kind":5,"count":80})", {"gems_small", "\"kind\""}},
        {R"({"id":"gems_small","count":80})", {"gems_small", "\"kind\"", "missing"}},
        {R"({"id":"gems_small","kind":"gems","count":80,"price":1})", {"gems_small", "\"price\""}},
        {R"({"kind":"gems","count":80})", {"products[1]", "\"id\"", "missing"}},
        {R"({"id":"","kind":"gems","count":80})", {"products[1]", "\"id\""}},
        {R"({"id":7,"kind":"gems","count":80})", {"products[1]", "\"id\""}},
        {R"({"id":"gold_small","kind":"gold","count":5})",
         {"products[1]", "gold_small", "\"id\"", "earlier"}},
        {R"("gems_small")", {"products[1]", "must be an object"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto load =
            ProductCatalog::Parse(R"({"products":[)" + good + "," + c.entry + "]}", "data/purchases.json");
        EXPECT_FALSE(load.catalog);
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(load.error.rfind("data/purchases.json: ", 0), 0u) << load.error;
        for (const auto& word : c.mentions) EXPECT_NE(load.error.find(word), std::string::npos) << load.error;
    }
}

TEST(ProductCatalog, DamagedFilesAreReportedNotThrown) {
    // The first two texts are not complete JSON. The others parse but have the wrong shape: an
    // array at the top, no products key, and products as an object where a list is needed.
    for (const char* text : {"", "{", "[]", R"({"items":[]})", R"({"products":{}})"}) {
        SCOPED_TRACE(text);
        auto load = ProductCatalog::Parse(text, "p.json");
        EXPECT_FALSE(load.catalog);
        EXPECT_EQ(load.error.rfind("p.json: ", 0), 0u) << load.error;
    }
    // A file that cannot be opened is reported through the same error field, so callers need only
    // one check.
    auto missing = ProductCatalog::Load("/nonexistent/purchases.json");
    EXPECT_FALSE(missing.catalog);
    EXPECT_NE(missing.error.find("/nonexistent/purchases.json"), std::string::npos);
}
