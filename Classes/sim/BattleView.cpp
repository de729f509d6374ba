/*
 * Gives an automatic player plain values about a running battle. The constructor reads what stays
 * fixed (building places, road, tower kinds, the make-up of the waves) once into members, while
 * money, lives, wave, towers and buttons are asked of the battle's model and layers at each call.
 * A place is named by its index in tiles_, so that list must keep its order once filled. With no
 * map or no level the lists stay empty and the wave figures stay 0.
 */
#include "Classes/sim/BattleView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/StringHelper.h"
#include "Classes/defs/TowerDataDef.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/tower/MyEntity.h"
#include "platform/core/Array.h"
#include "platform/core/PointArray.h"
#include "platform/core/String.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/MenuItem.h"

using platform::Point;

namespace {

// A definition without this entry counts as 0 instead of stopping the reading.
float floatOf(const platform::String* text) {
    return text ? text->floatValue() : 0.0f;
}

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

// The tower's own rule (base + base x factor x (level - 1)), for the three levels.
void perLevel(float base, float factor, float (&out)[3]) {
    // Growth is linear on the base, not compounded: base 20 with factor 0.5 gives 20, 30 and 40.
    // The result for a level goes to index level - 1.
    for (int level = 1; level <= 3; ++level) {
        out[level - 1] = base * factor * static_cast<float>(level - 1) + base;
    }
}

} // namespace

// Levels outside 1 to 3 are clamped, so the arrays are never read past their ends. Armour comes
// off each hit before the division by the interval: power 50 against armour 20 every 0.5 s gives
// 30 / 0.5 = 60.
float BattleView::Kind::damagePerSecond(int level, float armour) const {
    const int i = std::clamp(level, 1, 3) - 1;
    const float hit = power[i] <= armour ? 5.0f : power[i] - armour;
    // Without an interval the tower is counted as hitting 60 times a second, which also avoids a
    // division by zero.
    return interval[i] > 0 ? hit / interval[i] : hit * 60.0f;
}

// The battle is kept as a plain pointer and not owned, so it must outlive the view. Its game layer
// must already exist, because the readings go through it at once.
BattleView::BattleView(GameBLL* battle) : battle_(battle) {
    readTiles();
    readRoad();
    readKinds();
    readWaves();
}

int BattleView::money() const {
    return battle_->model().money();
}

int BattleView::lives() const {
    return battle_->model().lives();
}

int BattleView::wave() const {
    return battle_->model().wave();
}

int BattleView::waveCount() const {
    return battle_->model().waveCount();
}

float BattleView::speed() const {
    return battle_->model().speed();
}

bool BattleView::wavesStarted() const {
    return battle_->wavesStarted();
}

// The same button starts the first wave, so its being visible means an early call only after the
// waves have started.
bool BattleView::earlyCallOffered() const {
    platform::MenuItem* start = battle_->getgameUILayer()->getStartButton();
    return wavesStarted() && start && start->isVisible();
}

int BattleView::earlyBonusPaid() const {
    return battle_->model().earlyBonusPaid();
}

int BattleView::enemiesAlive() const {
    const std::vector<EnemyState>& enemies = battle_->model().enemies();
    return static_cast<int>(std::count_if(
        enemies.begin(), enemies.end(), [](const EnemyState& e) { return e.alive && e.walking; }));
}

// The guide is found by its tag among the UI layer's children, the same way PlayerHands finds it
// to follow it.
bool BattleView::tutorialRunning() const {
    return battle_->getgameUILayer()->getChildByTag(GameBLL::kGuideTag) != nullptr;
}

bool BattleView::battleOver() const {
    return battle_->model().isOver();
}

bool BattleView::onStage() const {
    return battle_->getgameUILayer()->isRunning();
}

// The tower is looked up by the place's rectangle, as readTiles built it. An index outside tiles_
// throws; a negative one does too, as the cast makes it huge.
std::optional<BattleView::Tower> BattleView::towerOn(int tile) const {
    const platform::Rect& rect = tiles_.at(static_cast<std::size_t>(tile)).rect;
    const TowerState* state = battle_->model().towerOn(
        TowerTile{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    // The state is the model's; the prices follow from the kind's definition the tower holds.
    MyEntity* entity = towerEntityOn(tile);
    // Both the model's state and the controller's entity are needed, since the prices come from
    // the entity. If either is absent the place counts as free.
    if (!state || !entity) {
        return std::nullopt;
    }
    Tower tower;
    tower.kind = state->kind;
    tower.level = state->level;
    tower.busy = state->busy;
    tower.topLevel = state->level >= BattleModel::kTopLevel;
    // The 0 at the top level means that there is no upgrade, not a free one: look at topLevel
    // before comparing it with the money.
    tower.upgradePrice = tower.topLevel ? 0 : entity->getUpPrice();
    tower.salePrice = entity->getSalePrice();
    tower.target = state->targeting;
    return tower;
}

MyEntity* BattleView::towerEntityOn(int tile) const {
    return battle_->alreadybuildMyEntity(tiles_.at(static_cast<std::size_t>(tile)).rect);
}

// A road tile counts by its centre alone, the range itself included. With range 100, a centre 80
// across counts, while one 80 across and 80 up is about 113 away and does not.
int BattleView::coverage(int tile, float range) const {
    const Point centre = tiles_.at(static_cast<std::size_t>(tile)).centre;
    return static_cast<int>(std::count_if(road_.begin(), road_.end(), [&](const Point& p) {
        return std::hypot(p.x - centre.x, p.y - centre.y) <= range;
    }));
}

// Places are numbered row by row, then by column, and players that keep the first of equals depend
// on that order.
void BattleView::readTiles() {
    platform::TMXTiledMap* map = battle_->getgameLayer()->getcurrMap();
    platform::TMXLayer* build = map ? map->layerNamed("build") : nullptr;
    if (!build) {
        return;
    }
    const float size = MapBLL::tileSize();
    const platform::Size tiles = build->getLayerSize();
    for (int row = 0; row < static_cast<int>(tiles.height); ++row) {
        for (int column = 0; column < static_cast<int>(tiles.width); ++column) {
            // A tile id of 0 marks an empty cell of the layer, so only painted cells become
            // building places.
            if (build->tileGIDAt(Point(column, row)) == 0) {
                continue;
            }
            Tile tile;
            tile.column = column;
            tile.row = row;
            tile.centre = MapHelper::centerPositionAt(build, Point(column, row), size);
            // The rectangle is centred on the place: centre (120, 200) with tile size 80 gives
            // origin (80, 160). Tower lookups pass this same rectangle, so its arithmetic must
            // agree with the controller's.
            tile.rect =
                platform::Rect(tile.centre.x - size / 2, tile.centre.y - size / 2, size, size);
            tiles_.push_back(tile);
        }
    }
}

void BattleView::readRoad() {
    if (platform::PointArray* path = battle_->getEnemyPath()) {
        road_ = path->points();
        return;
    }
    // Before the first wave the controller has not asked for the path yet; the road is on
    // the map all the same.
    LevelDataDef* level = battle_->getlevel();
    platform::TMXTiledMap* map = battle_->getgameLayer()->getcurrMap();
    if (!level || !map) {
        return;
    }
    // A start or end that the level does not give falls back to the point (0, 0).
    Point start = level->getMapStartPos() ? level->getMapStartPos()->pointValue() : Point();
    Point end = level->getMapEndPos() ? level->getMapEndPos()->pointValue() : Point();
    // If no path comes back the road stays empty, and coverage is then 0 for every place.
    if (platform::PointArray* path = MapBLL::sharedMapBLL()->readTileMapPath(map, start, end)) {
        road_ = path->points();
    }
}

// Kinds are appended from 1 upwards because kind() finds kind k at index k - 1; skipping one would
// shift all those after it.
void BattleView::readKinds() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        TowerDataDef* data = TowerDataDefBLL::create()->createWithFile(
            MyEntity::createTowerDataFile(static_cast<MyEntityType>(kind)).c_str());
        Kind facts;
        facts.kind = kind;
        facts.price = intOf(data->getLevelPrice());
        facts.hitsFlyers = data->getIsSky() && data->getIsSky()->boolValue();
        // A missing or zero count still means one enemy per shot.
        facts.targets = std::max(1, intOf(data->getAttTarget()));
        perLevel(floatOf(data->getAttPower()), floatOf(data->getAttPowerRote()), facts.power);
        perLevel(floatOf(data->getAttFreq()), floatOf(data->getAttFreqRote()), facts.interval);
        perLevel(floatOf(data->getAttackRange()), floatOf(data->getAttackRangeRote()), facts.range);
        kinds_.push_back(facts);
    }
}

// Sums hit points over every group of every wave, so a group weighs by its strength and not by its
// head count. A null list or group is passed over.
void BattleView::readWaves() {
    LevelDataDef* level = battle_->getlevel();
    platform::Array* waves = level ? KoResolveArray::createEnemy(level->getEnemys()) : nullptr;
    double total = 0;
    double flying = 0;
    double armourWeighted = 0;
    for (std::size_t w = 0; waves && w < waves->count(); ++w) {
        auto* groups = waves->objectAs<platform::Array>(w);
        for (std::size_t g = 0; groups && g < groups->count(); ++g) {
            auto* group = groups->objectAs<platform::String>(g);
            if (!group) {
                continue;
            }
            std::string text = group->getString();
            std::string dash = "-";
            std::vector<std::string> fields;
            StringHelper::split(text, dash, &fields);
            // The fields are enemy id, count and wave level. For "2-10-3" and an enemy of 100 hit
            // points, the group is worth 100 x 10 x 1.2 = 1200.
            const int id = static_cast<int>(StringHelper::indexFloatValue(0, fields));
            const int count = static_cast<int>(StringHelper::indexFloatValue(1, fields));
            const float waveLevel = StringHelper::indexFloatValue(2, fields);
            platform::String* file =
                platform::String::createWithFormat("data/modelData/EnemyData%d.plist", id);
            EnemyDataDef* enemy = EnemyDataDefBLL::create()->createWithFile(file->getCString());
            double hp = floatOf(enemy->getHp()) * count;
            // Each level above the first adds a tenth; the fraction of a level is cut off, and a
            // level of 0 or less leaves the hit points as they are.
            if (waveLevel > 0) {
                hp *= 1 + (static_cast<int>(waveLevel) - 1) * 0.1;
            }
            total += hp;
            if (enemy->getIsFly() && enemy->getIsFly()->boolValue()) {
                flying += hp;
            } else {
                // Armour is weighted by the hit points behind it, and a negative defence counts as
                // none.
                armourWeighted += hp * std::max(0.0f, floatOf(enemy->getDefence()));
            }
        }
    }
    // Both divisions are guarded: a level without waves gives 0 for both, and one with flyers only
    // gives armour 0. Walkers of 600 points at armour 10 and 300 at armour 40 average 18000 / 900
    // = 20.
    flyingShare_ = total > 0 ? flying / total : 0;
    groundArmour_ = total > flying ? armourWeighted / (total - flying) : 0;
}
