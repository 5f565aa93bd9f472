/*
 * Builds each shell and hit visual described in the catalogue and compares the result with its
 * model, so a bad catalogue entry fails here and not in a battle. Registration comes first,
 * because the instantiation paths exist only after it. A shell is linked to its hit visual by name
 * alone, which is why both are built in the same pass. A model without a name is refused with a
 * logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "account/catalogue/CatalogueLoader.h"
#include "battle/entities/HitParticle.h"
#include "battle/entities/Shell.h"
#include "battle/entities/ShellData.h"
#include "battle/entities/ShellTemplates.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

TEST(ShellTemplatesTest, EveryShellHitVisualAndFieldOfTheCatalogueCanBeBuilt) {
    // Reads the project's own catalogue, so editing that data can make this test fail.
    auto loaded =
        CatalogueLoader::LoadFile(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "catalogue.json");
    ASSERT_TRUE(loaded) << loaded.error;
    platform::Engine engine;
    platform::Engine::Scope scope(engine);
    ShellTemplates::Register(engine, *loaded.catalogue);
    // An empty list would let the loop below pass without checking a single shell.
    ASSERT_FALSE(loaded.catalogue->shells.empty());
    for (const auto& model : loaded.catalogue->shells) {
        auto made =
            engine.Instantiate(ShellTemplates::ShellPath(model->name), {}, platform::Quaternion::identity());
        ASSERT_TRUE(made) << model->name;
        const Shell* shell = made->GetComponent<Shell>();
        ASSERT_NE(shell, nullptr) << model->name;
        EXPECT_EQ(shell->speed, model->speed);
        EXPECT_EQ(shell->massDmg, model->massDmg);
        EXPECT_EQ(shell->radius, model->radius);
        // A new shell shows its bullet and keeps the particle hidden; the hit swaps the two.
        EXPECT_TRUE(shell->bullet && shell->bullet->activeSelf()) << model->name;
        EXPECT_TRUE(shell->particle && !shell->particle->activeSelf()) << model->name;
        ASSERT_NE(made->GetComponent<ShellData>(), nullptr);
        // This name is all that leads from the shell to its hit visual, so it must match the name
        // used for the path below.
        EXPECT_EQ(made->GetComponent<ShellData>()->damageParticle, model->damageParticle.name);

        // The hit visual is created through the room and comes back as a network view, so the game
        // object has to be fetched through the view's handle.
        auto* view = engine.Room().Instantiate(ShellTemplates::HitParticlePath(model->damageParticle.name),
                                               {}, platform::Quaternion::identity());
        ASSERT_NE(view, nullptr) << model->damageParticle.name;
        platform::GameObject* visual = engine.ObjectFromHandle(view->ObjectHandle());
        ASSERT_NE(visual, nullptr);
        ASSERT_NE(visual->GetComponent<HitParticle>(), nullptr);
        EXPECT_EQ(visual->GetComponent<HitParticle>()->timePlay, model->damageParticle.timePlay);
    }
    // Fields are only looked up by path, not instantiated.
    for (const auto& field : loaded.catalogue->fields)
        EXPECT_TRUE(engine.Resources().Contains(ShellTemplates::FieldPath(field->name))) << field->name;
    // Checked last so that it covers loading into the engine, registration and all the
    // instantiations above.
    for (const auto& line : engine.Log().Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST(ShellTemplatesTest, AShellWithoutANameIsRefusedWithAMessage) {
    platform::Engine engine;
    // The refusal leaves the resources without an entry and writes exactly one line, an error.
    ShellTemplates::RegisterShell(engine, ShellModel{});
    EXPECT_FALSE(engine.Resources().Contains(ShellTemplates::ShellPath("")));
    ASSERT_EQ(engine.Log().Lines().size(), 1u);
    EXPECT_EQ(engine.Log().Lines()[0].level, platform::LogLevel::Error);
    EXPECT_TRUE(engine.Log().Contains("without a name"));
}

}  // namespace
}  // namespace varnhold::testing
