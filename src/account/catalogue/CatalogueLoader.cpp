/*
 * Turns the catalogue JSON into linked objects and reads no further entry once one has failed. The
 * public loaders all end in LoadJson, where a loader made for that one call reads shells, fields,
 * towers and bases in this order, then checks the rules that need finished lists. Towers and units
 * refer to shells and fields by name, so those two lists come first and fill the lookup maps.
 * Faults are reported through the loader's one error string, and a catalogue is handed out only
 * when everything has passed.
 */
#include "account/catalogue/CatalogueLoader.h"

namespace varnhold {

namespace {

using Json = nlohmann::json;

// Ceilings far above any sensible value, low enough that a level's scaling, a mana refill or a wallet
// sum can never overflow.
constexpr int kLargestStat = 1'000'000;
// Two such prices still add up within a 32-bit int: 2,000,000,000 against a top of 2,147,483,647.
constexpr int kLargestPrice = 1'000'000'000;
// Bounds both the towers' whole-number cooldown and the units' fractional one; 3600 converts to
// float exactly.
constexpr int kLongestCooldown = 3600;

// Builds the path style used in messages, counted from zero: "towers" and 3 give towers[3].
std::string Indexed(std::string_view key, size_t index) { return fmt::format("{}[{}]", key, index); }

}  // namespace

CatalogueLoader::Result CatalogueLoader::LoadFile(const std::filesystem::path& path) {
    return LoadDocument(platform::DataDocument::Load(path));
}

CatalogueLoader::Result CatalogueLoader::LoadText(std::string_view text, const std::string& fileName) {
    return LoadDocument(platform::DataDocument::Parse(text, fileName));
}

// A parse failure passes its own message on unchanged. Otherwise the name used in later messages
// comes from the parse result, so files and texts are reported alike.
CatalogueLoader::Result CatalogueLoader::LoadDocument(const platform::DataDocument::Result& parsed) {
    if (!parsed) return {nullptr, parsed.error};
    return LoadJson(*parsed.document, parsed.fileName);
}

// A new loader for each call starts with empty maps and no claimed names, so loading the same
// document twice cannot clash with itself.
CatalogueLoader::Result CatalogueLoader::LoadJson(const Json& document, const std::string& fileName) {
    CatalogueLoader loader(fileName);
    if (!loader.Read(document)) return {nullptr, loader.error};
    // The loader ends here, so its catalogue is moved out. Shells and fields are held by shared
    // pointers, so the links from towers and units still point at the same objects after the move.
    return {std::make_shared<Catalogue>(std::move(loader.catalogue)), ""};
}

bool CatalogueLoader::Read(const Json& document) {
    if (!document.is_object()) {
        error = fmt::format("{}: must hold one JSON object", file);
        return false;
    }
    JsonEntryReader top(document, file, error, "");
    // The order matters and && stops at the first failure. Shells and fields fill the maps that
    // ReadLevel and ReadUnitShell search. CheckKnownKeys() is given no list of keys and goes by
    // what was asked for before, so it follows the four reads. The last two checks need complete
    // lists.
    return ReadShells(top) && ReadFields(top) && ReadTowers(top) && ReadBases(top) && top.CheckKnownKeys() &&
           CheckTowerList(top) && CheckPlayerBase();
}

// Names an entry by position and, if it can, by its own name: the third tower, called "Frost",
// becomes towers[2] ("Frost"). This runs before the entry has been checked, so a value that is no
// object, or a name that is no string, just leaves the bare position; get<std::string>() would
// throw on a number.
std::string CatalogueLoader::EntryName(std::string_view list, size_t index, const Json& entry,
                                       std::string_view key) {
    std::string name = Indexed(list, index);
    if (entry.is_object()) {
        auto it = entry.find(key);
        if (it != entry.end() && it->is_string()) name += fmt::format(" (\"{}\")", it->get<std::string>());
    }
    return name;
}

bool CatalogueLoader::ClaimName(JsonEntryReader& reader, std::string_view field, std::string_view kind,
                                const std::string& name) {
    // After an earlier failure the name may not have been filled in, so it is not claimed and no
    // misleading duplicate message is added.
    if (!reader.ok()) return false;
    // One set serves all kinds under keys such as shells/Ice and fields/Ice, so a shell and a
    // field may share a name while a second shell "Ice" fails. No kind contains a slash, so two
    // different pairs cannot form the same key. insert().second is false when the key was already
    // there.
    if (claimedNames.insert(fmt::format("{}/{}", kind, name)).second) return true;
    return reader.Fail(field, fmt::format("must be unique among {} (\"{}\" is already used)", kind, name));
}

bool CatalogueLoader::ReadParts(JsonEntryReader& reader, std::string_view key,
                                std::vector<ModelPart>& parts) {
    const Json* list = reader.List(key);
    if (!list) return false;
    if (list->empty()) return reader.Fail(key, "must hold at least one part");
    // Sized once up front, so every part is filled in place at the index it has in the file.
    parts.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        // The path is relative to the reader's entry, for example parts[2], and is used both for
        // the failure here and for the nested reader.
        const std::string path = Indexed(key, i);
        if (!(*list)[i].is_object()) return reader.Fail(path, "must be an object");
        if (!ReadPart(reader.Nested((*list)[i], path), parts[i])) return false;
    }
    return true;
}

// Takes the reader by value because callers pass the temporary that Nested() returns, which could
// not bind to a non-const reference. The single reads are not tested one by one; the closing key
// check gives the result.
bool CatalogueLoader::ReadPart(JsonEntryReader reader, ModelPart& part) {
    reader.Enum("shape", part.shape, EnumNames<ModelShape>::names);
    reader.Colour("color", part.color);
    reader.Vec3("size", part.size, true);
    // The one optional key of a part: without it the offset keeps the default of ModelPart.
    if (reader.Has("offset")) reader.Vec3("offset", part.offset);
    return reader.CheckKnownKeys();
}

bool CatalogueLoader::ReadShells(JsonEntryReader& top) {
    const Json* list = top.List("shells");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i)
        if (!ReadShell((*list)[i], i)) return false;
    return true;
}

bool CatalogueLoader::ReadShell(const Json& entry, size_t index) {
    // Built before the type check because the failure message needs the entry's name. The same
    // order is used for fields, towers, bases and units.
    JsonEntryReader reader(entry, file, error, EntryName("shells", index, entry, "name"));
    if (!entry.is_object()) return reader.FailEntry("must be an object");
    auto shell = std::make_shared<ShellModel>();
    reader.Text("name", shell->name);
    ClaimName(reader, "name", "shells", shell->name);
    reader.Float("speed", shell->speed, 0.0f, true);
    reader.Bool("massDmg", shell->massDmg);
    reader.Float("radius", shell->radius, 0.0f);
    // A rule across two fields: radius 0 passes for a plain shell but fails once massDmg is true.
    // The ok() test keeps the rule away from values that were not read properly.
    if (reader.ok() && shell->massDmg && shell->radius <= 0.0f)
        reader.Fail("radius", "must be greater than 0 for a splash shell");
    if (const Json* bullet = reader.Object("bullet"))
        ReadPart(reader.Nested(*bullet, "bullet"), shell->bullet);
    if (const Json* particle = reader.Object("particle"))
        ReadPart(reader.Nested(*particle, "particle"), shell->particle);
    if (const Json* hit = reader.Object("damageParticle")) {
        JsonEntryReader hitReader = reader.Nested(*hit, "damageParticle");
        hitReader.Text("name", shell->damageParticle.name);
        // Claimed as a kind of its own, so a hit particle may carry the same name as its shell.
        ClaimName(hitReader, "name", "hit particles", shell->damageParticle.name);
        hitReader.Float("timePlay", shell->damageParticle.timePlay, 0.0f, true);
        ReadParts(hitReader, "parts", shell->damageParticle.parts);
        hitReader.CheckKnownKeys();
    }
    if (!reader.CheckKnownKeys()) return false;
    // Registered only after the whole entry has passed. The map and the catalogue share one
    // object, so a tower or unit that finds the shell by name points at the very one the catalogue
    // lists.
    shellsByName[shell->name] = shell;
    catalogue.shells.push_back(shell);
    return true;
}

bool CatalogueLoader::ReadFields(JsonEntryReader& top) {
    const Json* list = top.List("fields");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i)
        if (!ReadField((*list)[i], i)) return false;
    return true;
}

bool CatalogueLoader::ReadField(const Json& entry, size_t index) {
    JsonEntryReader reader(entry, file, error, EntryName("fields", index, entry, "name"));
    if (!entry.is_object()) return reader.FailEntry("must be an object");
    auto field = std::make_shared<FieldModel>();
    reader.Text("name", field->name);
    ClaimName(reader, "name", "fields", field->name);
    ReadParts(reader, "parts", field->parts);
    if (!reader.CheckKnownKeys()) return false;
    // ReadLevel searches this map for towers that attack with a field; units have no way to refer
    // to one.
    fieldsByName[field->name] = field;
    catalogue.fields.push_back(field);
    return true;
}

bool CatalogueLoader::ReadTowers(JsonEntryReader& top) {
    const Json* list = top.List("towers");
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i)
        if (!ReadTower((*list)[i], i)) return false;
    return true;
}

bool CatalogueLoader::ReadTower(const Json& entry, size_t index) {
    JsonEntryReader reader(entry, file, error, EntryName("towers", index, entry, "towerName"));
    if (!entry.is_object()) return reader.FailEntry("must be an object");
    auto tower = std::make_shared<TowerData>();
    // Must run before ReadLevels, which goes by the attack type read here to decide whether a
    // level names a shell or a field.
    ReadTowerMain(reader, *tower, index);
    ReadTowerShop(reader, *tower);
    if (!ReadLevels(reader, *tower) || !reader.CheckKnownKeys()) return false;
    // Added in file order, so together with the id rule in ReadTowerMain a tower's id is also its
    // index in this list.
    catalogue.TowerAssets.towerDataList.push_back(tower);
    return true;
}

void CatalogueLoader::ReadTowerMain(JsonEntryReader& reader, TowerData& tower, size_t index) {
    TowerMainSettings& main = tower.towerMainSettings;
    // The id has to repeat the position: the entry at towers[3] must say 3, so gaps, duplicates
    // and reordered entries all fail. It is compared only after a successful read.
    if (reader.Int("id", main.id) && main.id != static_cast<int>(index))
        reader.Fail("id", fmt::format("must equal the tower's position in the list, {}", index));
    reader.Text("towerName", main.towerName);
    // The name table covers the whole enum, including values that make no sense for a tower, so a
    // second test narrows the choice.
    if (reader.Enum("categoriesTower", main.categoriesTower, EnumNames<CategoriesTower>::names) &&
        main.categoriesTower != CategoriesTower::Damage && main.categoriesTower != CategoriesTower::Debuff &&
        main.categoriesTower != CategoriesTower::Splash)
        reader.Fail("categoriesTower", "must be Damage, Debuff or Splash for a tower");
    // ReadLevel links a model for these two attack types only; a tower with another one would end
    // up with neither shell nor field.
    if (reader.Enum("typeAttack", main.typeAttack, EnumNames<TypeAttack>::names) &&
        main.typeAttack != TypeAttack::Range && main.typeAttack != TypeAttack::Field)
        reader.Fail("typeAttack", "must be Range or Field for a tower");
    reader.Text("icon", main.icon);
    reader.Int("damage", main.damage, 0, kLargestStat);
    reader.Float("rangeAttack", main.rangeAttack, 0.0f, true);
    reader.Float("attackSpeed", main.attackSpeed, 0.0f, true);
    reader.Int("manaCost", main.manaCost, 0, kLargestStat);
    reader.Int("cooldown", main.cooldown, 0, kLongestCooldown);
    reader.Bool("haveEffect", main.haveEffect);
    reader.Enum("towerEffect", main.towerEffect, EnumNames<TowerEffect>::names);
}

void CatalogueLoader::ReadTowerShop(JsonEntryReader& reader, TowerData& tower) {
    TowerShopSettings& shop = tower.towerShopSettings;
    reader.Text("backgroundIcon", shop.backgroundIcon);
    reader.Int("price", shop.price, 0, kLargestPrice);
    reader.Enum("currency", shop.currency, EnumNames<TypeCurrency>::names);
    reader.Enum("currencyUpgrade", shop.currencyUpgrade, EnumNames<TypeCurrency>::names);
    reader.Int("upgradePrice", shop.upgradePrice, 0, kLargestPrice);
    reader.Enum("typeRarity", shop.typeRarity, EnumNames<TypeRarity>::names);
    shop.ChangeRarity();
    reader.Text("description", shop.description, true);
}

bool CatalogueLoader::ReadLevels(JsonEntryReader& reader, TowerData& tower) {
    const Json* list = reader.List("levelTemplates");
    if (!list) return false;
    // The count must match exactly: with towerLevelCount at 9, lists of 8 and of 10 both fail.
    // Checking first also means no template name is claimed from a list of the wrong length.
    if (list->size() != towerLevelCount)
        return reader.Fail("levelTemplates", fmt::format("must hold {} level templates, one per tower level "
                                                         "(found {})",
                                                         towerLevelCount, list->size()));
    auto& levels = tower.levelTemplates.towerLevelTemplates;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = Indexed("levelTemplates", i);
        if (!(*list)[i].is_object()) return reader.Fail(path, "must be an object");
        auto level = std::make_shared<TowerLevelModel>();
        // Stops at the first bad level, and ReadTower then drops the whole tower, so a tower with
        // only some of its levels does not reach the catalogue.
        if (!ReadLevel(reader.Nested((*list)[i], path), tower, *level)) return false;
        levels.push_back(level);
    }
    return true;
}

bool CatalogueLoader::ReadLevel(JsonEntryReader reader, const TowerData& tower, TowerLevelModel& level) {
    reader.Text("name", level.name);
    // Claimed across all towers, not just within this one: two towers cannot both have a level
    // template called "Base1".
    ClaimName(reader, "name", "tower level templates", level.name);
    ReadParts(reader, "body", level.body);
    // An absent key and an explicit null both mean no turret. Any other value goes through
    // Object(), so a turret given as a number, say, is not quietly taken for a missing one.
    if (reader.Has("turret") && !reader.IsNull("turret")) {
        if (const Json* turret = reader.Object("turret")) {
            JsonEntryReader turretReader = reader.Nested(*turret, "turret");
            // The turret starts out empty; emplace() creates the value that the lines below write
            // into through the arrow.
            level.turret.emplace();
            turretReader.Vec3("offset", level.turret->offset);
            ReadParts(turretReader, "parts", level.turret->parts);
            turretReader.CheckKnownKeys();
        }
    } else {
        reader.Skip("turret");  // null or absent: a tower without a turret
    }
    reader.Vec3("shellPoint", level.shellPoint);
    std::string reference;
    // Only the key that fits the attack type is asked for: a Range tower reads "shell" and a Field
    // tower reads "field". A key of the other kind is left unread for the closing key check. The
    // lookup is skipped when the text itself could not be read.
    if (tower.TypeAttack() == TypeAttack::Range && reader.Text("shell", reference)) {
        // Names are compared exactly, case included, so "arrow" does not find a shell called
        // "Arrow".
        auto it = shellsByName.find(reference);
        if (it == shellsByName.end())
            return reader.Fail("shell", fmt::format("must name one of the shells (found \"{}\")", reference));
        level.shell = it->second;
    } else if (tower.TypeAttack() == TypeAttack::Field && reader.Text("field", reference)) {
        auto it = fieldsByName.find(reference);
        if (it == fieldsByName.end())
            return reader.Fail("field", fmt::format("must name one of the fields (found \"{}\")", reference));
        level.field = it->second;
    }
    return reader.CheckKnownKeys();
}

bool CatalogueLoader::ReadBases(JsonEntryReader& top) {
    const Json* list = top.List("bases");
    if (!list) return false;
    // CheckPlayerBase takes front() of the finished list, which is undefined behaviour on an empty
    // vector.
    if (list->empty()) return top.Fail("bases", "must hold at least one base, the player's");
    for (size_t i = 0; i < list->size(); ++i)
        if (!ReadBase((*list)[i], i)) return false;
    return true;
}

bool CatalogueLoader::ReadBase(const Json& entry, size_t index) {
    JsonEntryReader reader(entry, file, error, EntryName("bases", index, entry, "Name"));
    if (!entry.is_object()) return reader.FailEntry("must be an object");
    auto base = std::make_shared<BaseData>();
    // ReadCastle fills an existing object, so the castle is created together with its base.
    base->castle = std::make_shared<CastleData>();
    reader.Text("Name", base->Name);
    if (const Json* castle = reader.Object("castle"))
        ReadCastle(reader.Nested(*castle, "castle"), *base->castle);
    // The units are read even if the castle had a fault, as the result of ReadCastle is not
    // tested; CheckKnownKeys() has the last word on the entry.
    if (!ReadUnits(reader, *base) || !reader.CheckKnownKeys()) return false;
    catalogue.BaseAssets.push_back(base);
    return true;
}

bool CatalogueLoader::ReadCastle(JsonEntryReader reader, CastleData& castle) {
    reader.Text("Name", castle.Name);
    // Castle names must differ across all bases, since the claimed names last for the whole load.
    // The castle's template name is claimed separately below, so it may equal the castle's own.
    ClaimName(reader, "Name", "castles", castle.Name);
    reader.Int("HP", castle.HP, 1, kLargestStat);
    reader.Int("MP", castle.MP, 1, kLargestStat);
    reader.Int("MPStep", castle.MPStep, 1, kLargestStat);  // 0: a side that never gains mana
    reader.Int("Defence", castle.Defence, 0, 100);
    if (const Json* model = reader.Object("CastleTemplate")) {
        auto castleModel = std::make_shared<CastleModel>();
        JsonEntryReader modelReader = reader.Nested(*model, "CastleTemplate");
        modelReader.Text("name", castleModel->name);
        ClaimName(modelReader, "name", "castle templates", castleModel->name);
        ReadParts(modelReader, "parts", castleModel->parts);
        ReadParts(modelReader, "flags", castleModel->flags);
        modelReader.Colour("enemyFlagColor", castleModel->enemyFlagColor);
        modelReader.CheckKnownKeys();
        // The model is filled through a pointer to a mutable object first; CastleTemplate points
        // to const, so it cannot be changed through the castle afterwards.
        castle.CastleTemplate = castleModel;
    }
    return reader.CheckKnownKeys();
}

bool CatalogueLoader::ReadUnits(JsonEntryReader& reader, BaseData& base) {
    const Json* list = reader.List("mobAssets");
    if (!list) return false;
    // Both sets belong to this one base, so another base may reuse the same unit names and ids.
    // Unit template names go through ClaimName instead and must differ across the whole file.
    std::set<std::string, std::less<>> names;
    std::set<int> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        // Puts the base in front, so a message can read bases[1] ("North").mobAssets[0] ("Imp")
        // and tells equal unit names in two bases apart.
        const std::string entryName = reader.Entry() + "." + EntryName("mobAssets", i, (*list)[i], "name");
        auto unit = std::make_shared<MobData>();
        if (!ReadUnit((*list)[i], entryName, *unit)) return false;
        // The reader inside ReadUnit is gone by now, so a second one under the same entry name
        // words the duplicate messages. ReadUnit has already made sure that the entry is an
        // object.
        JsonEntryReader unitReader((*list)[i], file, error, entryName);
        const auto& settings = unit->unitMainSettings;
        if (!names.insert(settings.name).second)
            return unitReader.Fail(
                "name",
                fmt::format("must be unique within the base (\"{}\" is already used)", settings.name));
        // Unlike tower ids, unit ids need only differ: 0, 5, 2 is accepted, so an id must not be
        // used as an index into mobAssets.
        if (!ids.insert(settings.id).second)
            return unitReader.Fail(
                "id", fmt::format("must be unique within the base ({} is already used)", settings.id));
        base.mobAssets.push_back(unit);
    }
    return true;
}

bool CatalogueLoader::ReadUnit(const Json& entry, const std::string& entryName, MobData& unit) {
    JsonEntryReader reader(entry, file, error, entryName);
    if (!entry.is_object()) return reader.FailEntry("must be an object");
    // Goes first because the template depends on it: ReadUnitModel compares the agent's maxSpeed
    // with the unit's speed, and ReadUnitShell goes by the attack type.
    ReadUnitMain(reader, unit.unitMainSettings);
    ReadUnitShop(reader, unit.unitShopSettings);
    if (const Json* model = reader.Object("unitTemplate")) {
        auto unitModel = std::make_shared<UnitModel>();
        // Unlike the reads above, a failed template ends the unit at once, so unitTemplate is set
        // only to a model that has passed.
        if (!ReadUnitModel(reader.Nested(*model, "unitTemplate"), unit.unitMainSettings, *unitModel))
            return false;
        unit.unitMainSettings.unitTemplate = unitModel;
    }
    return reader.CheckKnownKeys();
}

void CatalogueLoader::ReadUnitMain(JsonEntryReader& reader, UnitMainSettings& settings) {
    reader.Int("id", settings.id, 0);
    reader.Text("name", settings.name);
    // Field is refused here because it belongs to towers; ReadUnitShell looks for shells only and
    // could not link a field model.
    if (reader.Enum("typeAttack", settings.typeAttack, EnumNames<TypeAttack>::names) &&
        settings.typeAttack == TypeAttack::Field)
        reader.Fail("typeAttack", "must be Range, Melee or RangeMelee for a unit");
    settings.TypeMobChanged();
    reader.Int("HP", settings.HP, 1, kLargestStat);
    reader.Float("speed", settings.speed, 0.0f, true);
    reader.Float("attackRange", settings.attackRange, 0.0f, true);
    reader.Int("damage", settings.damage, 0, kLargestStat);
    reader.Int("manaCost", settings.manaCost, 0, kLargestStat);
    reader.FloatBetween("cooldown", settings.cooldown, 0.0f, kLongestCooldown);
    reader.Float("attackSpeed", settings.attackSpeed, 0.0f, true);
    reader.Int("needLevel", settings.needLevel, 1, 90);
    reader.Int("defence", settings.defence, 0, 100);
}

void CatalogueLoader::ReadUnitShop(JsonEntryReader& reader, UnitShopSettings& settings) {
    reader.Text("icon", settings.icon);
    reader.Text("background", settings.background);
    reader.Int("price", settings.price, 0, kLargestPrice);
    reader.Enum("buyCurrency", settings.buyCurrency, EnumNames<TypeCurrency>::names);
    reader.Int("priceUpgrade", settings.priceUpgrade, 0, kLargestPrice);
    reader.Enum("upgradeCurrency", settings.upgradeCurrency, EnumNames<TypeCurrency>::names);
    reader.Enum("typeRarity", settings.typeRarity, EnumNames<TypeRarity>::names);
    settings.ChangeRarity();
    reader.Text("description", settings.description, true);
}

bool CatalogueLoader::ReadUnitModel(JsonEntryReader reader, const UnitMainSettings& settings,
                                    UnitModel& model) {
    reader.Text("name", model.name);
    ClaimName(reader, "name", "unit templates", model.name);
    ReadParts(reader, "parts", model.parts);
    if (const Json* agent = reader.Object("agent")) {
        JsonEntryReader agentReader = reader.Nested(*agent, "agent");
        agentReader.Float("radius", model.agent.radius, 0.0f, true);
        agentReader.Float("height", model.agent.height, 0.0f, true);
        // The agent must be able to move at the unit's own speed: with speed 3.5, a maxSpeed of 3
        // fails and 3.5 passes. The limit is compared only after it was read successfully.
        if (agentReader.Float("maxSpeed", model.agent.maxSpeed, 0.0f, true) &&
            model.agent.maxSpeed < settings.speed)
            agentReader.Fail("maxSpeed", fmt::format("must be at least the unit's speed {}", settings.speed));
        agentReader.Float("acceleration", model.agent.acceleration, 0.0f, true);
        agentReader.Float("angularSpeed", model.agent.angularSpeed, 0.0f, true);
        agentReader.CheckKnownKeys();
    }
    // The obstacle has its own radius and height, which are not compared with the agent's, so the
    // two may differ.
    if (const Json* obstacle = reader.Object("obstacle")) {
        JsonEntryReader obstacleReader = reader.Nested(*obstacle, "obstacle");
        obstacleReader.Float("radius", model.obstacle.radius, 0.0f, true);
        obstacleReader.Float("height", model.obstacle.height, 0.0f, true);
        obstacleReader.CheckKnownKeys();
    }
    if (const Json* bar = reader.Object("hpBar")) {
        JsonEntryReader barReader = reader.Nested(*bar, "hpBar");
        barReader.Vec3("offset", model.hpBar.offset);
        barReader.Vec2("size", model.hpBar.size, true);
        barReader.Colour("color", model.hpBar.color);
        barReader.Colour("enemyColor", model.hpBar.enemyColor);
        barReader.CheckKnownKeys();
    }
    reader.Colour("enemyColor", model.enemyColor);
    reader.Vec3("spawnShellPosition", model.spawnShellPosition);
    // The shell and animation are read from this same reader, so their keys have to be asked for
    // before the key check; && keeps that order.
    return ReadUnitShell(reader, settings, model) && reader.CheckKnownKeys();
}

bool CatalogueLoader::ReadUnitShell(JsonEntryReader& reader, const UnitMainSettings& settings,
                                    UnitModel& model) {
    // RangeMelee counts as shooting, so such a unit needs a shell and a release delay just like a
    // Range one; Melee alone goes without.
    const bool shoots = settings.typeAttack != TypeAttack::Melee;
    std::string reference;
    if (shoots && reader.Text("shell", reference)) {
        auto it = shellsByName.find(reference);
        if (it == shellsByName.end())
            return reader.Fail("shell", fmt::format("must name one of the shells (found \"{}\")", reference));
        model.shell = it->second;
    } else if (!shoots) {
        // A melee unit may leave the key out or set it to null. A shell named there is refused
        // rather than ignored, because it would have no effect.
        if (reader.Has("shell") && !reader.IsNull("shell"))
            return reader.Fail("shell", "must be null for a melee unit");
        reader.Skip("shell");
    }
    const Json* animation = reader.Object("animation");
    // The animation is required for melee units too, and without the object there is nothing to
    // nest a reader into.
    if (!animation) return false;
    JsonEntryReader animationReader = reader.Nested(*animation, "animation");
    animationReader.Text("attackClip", model.animation.attackClip);
    // Asked for only when the unit shoots, so a melee unit keeps the default delay.
    if (shoots) animationReader.Float("shellReleaseDelay", model.animation.shellReleaseDelay, 0.0f);
    return animationReader.CheckKnownKeys();
}

bool CatalogueLoader::CheckTowerList(JsonEntryReader& top) {
    const auto& towers = catalogue.TowerAssets.towerDataList;
    // Each id equals its position, so the count alone proves that the lowest ids exist: 7 towers
    // means ids 0 to 6, with no search needed.
    if (towers.size() < minimumTowerCount)
        return top.Fail("towers", fmt::format("must hold at least {} towers, ids 0 to {} (found {})",
                                              minimumTowerCount, minimumTowerCount - 1, towers.size()));
    // Every chest pool draws from one rarity, so none may be empty.
    for (const auto& name : EnumNames<TypeRarity>::names) {
        // The name comes from the enum's own name table, so the parsed result is taken to hold a
        // value and is dereferenced without a test.
        const auto rarity = *ParseEnum<TypeRarity>(name);
        bool found = false;
        for (const auto& tower : towers) found = found || tower->towerShopSettings.typeRarity == rarity;
        // The message gives the first rarity, in table order, that no tower has; further missing
        // ones show up only after that one is filled.
        if (!found)
            return top.Fail("towers", fmt::format("must hold a tower of every rarity (none is {})", name));
    }
    return true;
}

bool CatalogueLoader::CheckPlayerBase() {
    const BaseData& base = *catalogue.BaseAssets.front();
    // Only the first base is held to this count; the others may have a different number of units,
    // even none.
    if (base.mobAssets.size() == playerBaseUnitCount) return true;
    // The JSON entry is not passed to this check, so a reader over an empty object is built just
    // to word the failure. Its entry name follows the form that EntryName gives.
    const Json none = Json::object();
    JsonEntryReader reader(none, file, error, fmt::format("bases[0] (\"{}\")", base.Name));
    return reader.Fail("mobAssets", fmt::format("must hold {} units, the length of a stored unit-level list "
                                                "(found {})",
                                                playerBaseUnitCount, base.mobAssets.size()));
}

}  // namespace varnhold
