/*
 * Drives a store through its whole purchase cycle: Bind attaches handlers to a product, Buy queues
 * an outcome, and DeliverPending calls the handlers later. The fixture's handlers write short
 * lines into a trace, so one comparison checks outcome, amount and order together. Failures are
 * forced through the SetFail calls. The last test works without the fixture and shares a journal
 * between two stores, to show that a paid purchase outlives the store that took it until
 * FinishTransaction is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/LogSink.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/purchase/PurchaseService.h"

using varnhold::platform::LogSink;
using varnhold::platform::Product;
using varnhold::platform::ProductCatalog;
using varnhold::platform::ProductKind;
using varnhold::platform::PurchaseService;

namespace {

// The store knows three products but only the two packs get handlers; energy is left unbound so
// that tests can check the refusal or bind handlers of their own.
class PurchaseServiceTest : public ::testing::Test {
protected:
    PurchaseServiceTest()
        : store(ProductCatalog({{"gems_small", ProductKind::Gems, 80, ""},
                                {"gold_small", ProductKind::Gold, 1000, ""},
                                {"energy", ProductKind::Energy, 0, ""}}),
                &log) {
        for (const char* id : {"gems_small", "gold_small"})
            EXPECT_TRUE(store.Bind(
                id,
                [this](const Product& p, const std::string&) {
                    trace.push_back("done " + p.id + " " + std::to_string(p.count));
                },
                [this](const std::string& id, const std::string& reason) {
                    trace.push_back("failed " + id + " " + reason);
                }));
    }

    // Declared before the store, which is given its address: members are built in this order and
    // destroyed in reverse, so the log exists for the store's whole life.
    LogSink log;
    PurchaseService store;
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(PurchaseServiceTest, OutcomesArriveInOrderWhenDelivered) {
    EXPECT_TRUE(store.Buy("gems_small"));
    EXPECT_TRUE(store.Buy("gold_small"));
    EXPECT_TRUE(trace.empty());  // like a store callback: not inside Buy
    // Both purchases were accepted but have only been queued; the handlers run in the order of the
    // Buy calls once DeliverPending is called.
    EXPECT_EQ(store.PendingCount(), 2u);
    store.DeliverPending();
    EXPECT_EQ(trace, (std::vector<std::string>{"done gems_small 80", "done gold_small 1000"}));
    // A second delivery finds nothing left, so no handler runs twice for one purchase.
    store.DeliverPending();
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PurchaseServiceTest, ForcedFailuresReachTheFailureHandler) {
    store.SetFailNext("user cancelled");
    store.Buy("gems_small");
    store.Buy("gems_small");  // only the next one failed
    // Unlike SetFailNext, which is used up by one purchase, this stays in force and fails both
    // gold purchases below.
    store.SetFailProduct("gold_small", "payment declined");
    store.Buy("gold_small");
    store.Buy("gold_small");
    store.DeliverPending();
    // The setting changes only after the delivery, so the result does not depend on whether a
    // failure is decided in Buy or on delivery.
    store.SetFailProduct("gold_small", "");
    store.Buy("gold_small");
    store.DeliverPending();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"failed gems_small user cancelled", "done gems_small 80",
                                        "failed gold_small payment declined",
                                        "failed gold_small payment declined", "done gold_small 1000"}));
}

TEST_F(PurchaseServiceTest, UnknownOrUnboundProductsAreRefused) {
    EXPECT_FALSE(store.Buy("diamonds"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("diamonds"));
    // The product is in the catalogue but has no handlers, so Buy refuses it before anything is
    // queued and logs a line of its own.
    EXPECT_FALSE(store.Buy("energy"));  // nobody would grant it
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(store.Bind(
        "diamonds", [](const Product&, const std::string&) {}, nullptr));
    EXPECT_EQ(store.PendingCount(), 0u);
    store.DeliverPending();
    EXPECT_TRUE(trace.empty());
}

TEST_F(PurchaseServiceTest, AFailureWithoutAFailureHandlerIsLogged) {
    int completed = 0;
    // Bind accepts a null failure handler. The reason must then end up in the log, or the failure
    // would leave no sign.
    ASSERT_TRUE(store.Bind(
        "energy", [&](const Product&, const std::string&) { ++completed; }, nullptr));
    store.SetFailNext("network");
    store.Buy("energy");
    store.DeliverPending();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.Contains("network"));
}

TEST_F(PurchaseServiceTest, APurchaseStartedByAHandlerArrivesNextDelivery) {
    int completed = 0;
    ASSERT_TRUE(store.Bind(
        "energy",
        [&](const Product&, const std::string&) {
            ++completed;
            // The check for the first completion stops an endless chain of purchases. The new one
            // must wait in the queue: if DeliverPending also took entries added while it runs, the
            // count would already be 2 after the first call.
            if (completed == 1) store.Buy("energy");
        },
        nullptr));
    store.Buy("energy");
    store.DeliverPending();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(store.PendingCount(), 1u);
    store.DeliverPending();
    EXPECT_EQ(completed, 2);
}

TEST(PurchaseServiceJournalTest, APaymentNotYetGrantedWhenTheProgramEndsIsDeliveredByTheNextStore) {
    LogSink log;
    // Kept in memory only and declared outside both stores, so it carries the unfinished purchase
    // from the first store to the second.
    varnhold::platform::PlayerPrefs journal;
    const ProductCatalog catalog({{"gems_small", ProductKind::Gems, 80, ""}});
    std::vector<std::string> granted;
    // Records the transaction id but does not finish the transaction, which leaves the purchase
    // open for the next store and for RestoreUnfinished.
    auto grant = [&](const Product&, const std::string& id) { granted.push_back(id); };
    {
        PurchaseService before(catalog, &log, &journal);
        ASSERT_TRUE(before.Bind("gems_small", grant, nullptr));
        ASSERT_TRUE(before.Buy("gems_small"));
    }  // ends before delivering
    PurchaseService after(catalog, &log, &journal);
    // No Buy is made on this store; what it delivers comes from the journal. The handler has to be
    // bound before DeliverPending so that the purchase has somewhere to go.
    ASSERT_TRUE(after.Bind("gems_small", grant, nullptr));
    after.DeliverPending();
    ASSERT_EQ(granted.size(), 1u);
    // Unfinished until the game says it granted the goods; then nothing comes again.
    after.RestoreUnfinished();
    after.DeliverPending();
    EXPECT_EQ(granted.size(), 2u);
    // Finishing the id from the first delivery leaves nothing unfinished, although the purchase
    // was delivered twice: a repeat is the same transaction, not a new one.
    after.FinishTransaction(granted.front());
    after.RestoreUnfinished();
    after.DeliverPending();
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_EQ(after.UnfinishedCount(), 0u);
}
