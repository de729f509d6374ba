/*
 * Runs the seven definition loaders through the same checks: each reads a property list and fills
 * a record whose fields are text. allLoaders describes every loader as a row of keys and a load
 * function, so one loop can compare what the getters return with the file that was written. Files
 * are made on the spot in a temporary directory, and LogCapture collects the reports a loader
 * makes about missing keys. The records, loaders and strings are reference counted, so raw
 * pointers taken from a load hold only until the autorelease pool is drained. The last two tests
 * check that ownership itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/defs/LevelButtonDefBLL.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/TeachDefBLL.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using platform::String;

namespace {

// The values a loaded record hands back, getter by getter in the file's key order, and the
// dictionary its loader kept.
struct Loaded {
    // Borrowed pointers, as is the dictionary: the record and the loader own them, and both may go
    // at the next drain of the autorelease pool. Read them before that. An entry is null where the
    // file gave no usable value.
    std::vector<String*> values;
    platform::Dictionary* dict = nullptr;
};

// One row of the table. The keys stand in the order in which the loader checks them, because the
// missing-file test compares its reports in that order, and load returns its values in the same
// order.
struct LoaderCase {
    const char* loader;
    std::vector<std::string> keys;
    std::function<Loaded(const char* path)> load;
};

// Loader and Record have to be named by the caller. The getters are pointers to const member
// functions, called one after another on the new record, so values[i] belongs to getters[i]. The
// loader is not kept here, only its dictionary's address.
template <class Loader, class Record>
Loaded loadWith(const char* path, std::vector<String* (Record::*)() const> getters) {
    Loader* loader = Loader::create();
    Record* record = loader->createWithFile(path);
    Loaded loaded;
    for (auto getter : getters) {
        loaded.values.push_back((record->*getter)());
    }
    loaded.dict = loader->dict.get();
    return loaded;
}

std::vector<LoaderCase> allLoaders() {
    using T = TowerDataDef;
    using E = EnemyDataDef;
    using L = LevelDataDef;
    using B = LevelButtonDef;
    using S = SkillDef;
    using O = ToolsDef;
    using P = TeachDef;
    // The position of a row matters: other tests take the tower loader as entry 0 and the level
    // button loader as entry 3. Within a row, the getters must follow the keys one for one. A new
    // field needs both, or the size check in the complete-file test stops there.
    return {
        {"TowerDataDefBLL",
         {"TowerName", "AttDef",       "CreateTime", "SaleRotePrice", "Name",
          "DescText",  "LevelPrice",   "SkillRote",  "UpLevelPrice",  "AttackRangeRote",
          "AttTime",   "AttackRange",  "EnemySpeed", "AttFreqRote",   "CurrLevel",
          "AttTarget", "AttPowerRote", "AttPower",   "AttFreq",       "IsSky"},
         [](const char* path) {
             return loadWith<TowerDataDefBLL, T>(
                 path, {&T::getTowerName,       &T::getAttDef,       &T::getCreateTime,
                        &T::getSaleRotePrice,   &T::getName,         &T::getDescText,
                        &T::getLevelPrice,      &T::getSkillRote,    &T::getUpLevelPrice,
                        &T::getAttackRangeRote, &T::getAttTime,      &T::getAttackRange,
                        &T::getEnemySpeed,      &T::getAttFreqRote,  &T::getCurrLevel,
                        &T::getAttTarget,       &T::getAttPowerRote, &T::getAttPower,
                        &T::getAttFreq,         &T::getIsSky});
         }},
        {"EnemyDataDefBLL",
         {"MoneyDrop", "ArmPathFile", "DiamondDropRote", "Speed", "EnemyName", "IsFly", "EnemyID",
          "DiamoneMax_Min", "HeadPathFile", "Blood", "CurrLevel", "Hp", "Defence"},
         [](const char* path) {
             return loadWith<EnemyDataDefBLL, E>(
                 path,
                 {&E::getMoneyDrop, &E::getArmPathFile, &E::getDiamondDropRote, &E::getSpeed,
                  &E::getEnemyName, &E::getIsFly, &E::getEnemyID, &E::getDiamoneMax_Min,
                  &E::getHeadPathFile, &E::getBlood, &E::getCurrLevel, &E::getHp, &E::getDefence});
         }},
        {"LevelDataDefBLL",
         {"LevelID", "MapEndPos", "Enemys", "TitlePathFile", "LevelLive", "LevelName",
          "MapPathFile", "MapStartPos", "LevelStar", "LevelDesc", "LevelLv", "LevelMoney"},
         [](const char* path) {
             return loadWith<LevelDataDefBLL, L>(
                 path, {&L::getLevelID, &L::getMapEndPos, &L::getEnemys, &L::getTitlePathFile,
                        &L::getLevelLive, &L::getLevelName, &L::getMapPathFile, &L::getMapStartPos,
                        &L::getLevelStar, &L::getLevelDesc, &L::getLevelLv, &L::getLevelMoney});
         }},
        {"LevelButtonDefBLL",
         {"MapPos", "OpenPathFile", "ClosePathFile", "PathPos", "PathDirection", "ButtonID"},
         [](const char* path) {
             return loadWith<LevelButtonDefBLL, B>(path, {&B::getMapPos, &B::getOpenPathFile,
                                                          &B::getClosePathFile, &B::getPathPos,
                                                          &B::getPathDirection, &B::getButtonID});
         }},
        {"SkillDefBLL",
         {"FuncDes", "SkillID", "IconPath", "Type", "Price", "Name", "Des", "SkillFunc"},
         [](const char* path) {
             return loadWith<SkillDefBLL, S>(path, {&S::getFuncDes, &S::getSkillID, &S::getIconPath,
                                                    &S::getType, &S::getPrice, &S::getName,
                                                    &S::getDes, &S::getSkillFunc});
         }},
        {"ToolsDefBLL",
         {"Des", "Type", "Price", "Name", "ToolsID", "ToolsFunc"},
         [](const char* path) {
             return loadWith<ToolsDefBLL, O>(path, {&O::getDes, &O::getType, &O::getPrice,
                                                    &O::getName, &O::getToolsID, &O::getToolsFunc});
         }},
        {"TeachDefBLL",
         {"TipFile", "TeachID", "TipPos", "ArrowDirection", "ArrowFile", "WindowPos", "Name",
          "WindowsFile", "ArrowPos", "TeachDes"},
         [](const char* path) {
             return loadWith<TeachDefBLL, P>(
                 path, {&P::getTipFile, &P::getTeachID, &P::getTipPos, &P::getArrowDirection,
                        &P::getArrowFile, &P::getWindowPos, &P::getName, &P::getWindowsFile,
                        &P::getArrowPos, &P::getTeachDes});
         }},
    };
}

// An XML property list whose root dictionary maps each key to its own raw value element.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Keys and elements are pasted in as they are, without escaping, so the caller passes
    // well-formed XML, such as <integer>12</integer>.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, element] : entries) {
        xml += "  <key>" + key + "</key>" + element + "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// Each key holding a text that names it, so a getter wired to the wrong field shows.
std::string plistNamingEachKey(const std::vector<std::string>& keys, const std::string& skip = "") {
    // The key given as skip is left out altogether, not written with an empty value, because an
    // empty text counts as present.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : keys) {
        if (key != skip) {
            entries.push_back({key, "<string>value of " + key + "</string>"});
        }
    }
    return plist(entries);
}

class DefinitionLoaders : public ::testing::Test {
protected:
    // Frees what the test's loads left in the pool, so that nothing carries over into the next
    // test.
    void TearDown() override { platform::AutoreleasePool::shared().drain(); }
    testing_support::TempDir dir;
};

} // namespace

TEST_F(DefinitionLoaders, CompleteFileFillsEveryFieldFromItsOwnKey) {
    for (const LoaderCase& c : allLoaders()) {
        dir.write("full.plist", plistNamingEachKey(c.keys));
        // A fresh capture for each loader, set up before the load, so that it holds this loader's
        // reports alone.
        platform::LogCapture capture;
        Loaded loaded = c.load(dir.file("full.plist").c_str());
        EXPECT_TRUE(capture.assertions().empty()) << c.loader;
        // Guards the indexing below, and catches a row whose getters and keys differ in number.
        ASSERT_EQ(loaded.values.size(), c.keys.size()) << c.loader;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            ASSERT_NE(loaded.values[i], nullptr) << c.loader << " " << c.keys[i];
            EXPECT_EQ(loaded.values[i]->getString(), "value of " + c.keys[i]) << c.loader;
        }
        ASSERT_NE(loaded.dict, nullptr);
        EXPECT_EQ(loaded.dict->count(), c.keys.size()) << c.loader;
        // Shows that the dictionary kept is the one just read, not merely one of the right size.
        EXPECT_EQ(loaded.dict->valueForKey(c.keys[0])->getString(), "value of " + c.keys[0]);
    }
}

TEST_F(DefinitionLoaders, MissingFileReportsTheDictionaryThenEveryKeyInOrder) {
    for (const LoaderCase& c : allLoaders()) {
        platform::LogCapture capture;
        Loaded loaded = c.load(dir.file("absent.plist").c_str());
        // The report about the dictionary carries no loader name, unlike those about keys. For
        // ToolsDefBLL, with six keys, that makes seven reports, starting with the dictionary's and
        // then "ToolsDefBLL:Des Not NULL!".
        std::vector<std::string> expected = {"dict Not NULL!"};
        for (const std::string& key : c.keys) {
            expected.push_back(std::string(c.loader) + ":" + key + " Not NULL!");
        }
        EXPECT_EQ(capture.assertions(), expected) << c.loader;
        for (String* value : loaded.values) {
            EXPECT_EQ(value, nullptr) << c.loader;
        }
        // After a failed read the loader still holds a dictionary, an empty one, so looking up the
        // keys finds nothing instead of meeting a null pointer.
        ASSERT_NE(loaded.dict, nullptr) << c.loader;
        EXPECT_EQ(loaded.dict->count(), 0u) << c.loader;

        // Every report names the loader's own source and function.
        ASSERT_EQ(capture.errorLines().size(), expected.size()) << c.loader;
        // Only the start of each line is compared, since the line number that follows changes with
        // every edit of the loader.
        std::string source = std::string("Classes/") + c.loader + " function:createWithFile line:";
        for (const std::string& line : capture.errorLines()) {
            EXPECT_TRUE(line.starts_with(source)) << line;
        }
    }
}

TEST_F(DefinitionLoaders, OneMissingKeyIsReportedAndTheRestLoads) {
    for (const LoaderCase& c : allLoaders()) {
        // The middle key, so that there are keys before and after the gap: of the enemy loader's
        // 13 it is index 6, EnemyID. Both sides have to load, which shows that a report does not
        // end the loading.
        const std::string& skipped = c.keys[c.keys.size() / 2];
        dir.write("partial.plist", plistNamingEachKey(c.keys, skipped));
        platform::LogCapture capture;
        Loaded loaded = c.load(dir.file("partial.plist").c_str());
        EXPECT_EQ(capture.assertions(),
                  std::vector<std::string>{std::string(c.loader) + ":" + skipped + " Not NULL!"});
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i] == skipped) {
                EXPECT_EQ(loaded.values[i], nullptr);
            } else {
                ASSERT_NE(loaded.values[i], nullptr) << c.keys[i];
                EXPECT_EQ(loaded.values[i]->getString(), "value of " + c.keys[i]);
            }
        }
    }
}

TEST_F(DefinitionLoaders, TowerFileWithoutAttTimeStillLoads) {
    // The keys are copied because the table is a temporary that is gone at the end of this
    // statement.
    const std::vector<std::string> keys = allLoaders()[0].keys;
    dir.write("TowerData1.plist", plistNamingEachKey(keys, "AttTime"));
    platform::LogCapture capture;
    TowerDataDef* def =
        TowerDataDefBLL::create()->createWithFile(dir.file("TowerData1.plist").c_str());
    EXPECT_EQ(capture.assertions(), std::vector<std::string>{"TowerDataDefBLL:AttTime Not NULL!"});
    EXPECT_EQ(def->getAttTime(), nullptr);
    // AttFreq comes well after AttTime in the key order, so a value here means that loading went
    // on past the gap.
    EXPECT_EQ(def->getAttFreq()->getString(), "value of AttFreq");
}

TEST_F(DefinitionLoaders, NestedValueCannotReachARecordAndIsReportedAsMissing) {
    // A dictionary and an array stand where text is expected. Both keys exist in the file, yet
    // each is reported just as an absent one would be, and its field stays null, while the plain
    // texts around them load.
    dir.write("Tools1.plist", plist({{"Des", "<dict><key>a</key><string>b</string></dict>"},
                                     {"Type", "<string>1</string>"},
                                     {"Price", "<array><string>5</string></array>"},
                                     {"Name", "<string>mortar</string>"},
                                     {"ToolsID", "<string>1</string>"},
                                     {"ToolsFunc", "<string>0</string>"}}));
    platform::LogCapture capture;
    ToolsDef* def = ToolsDefBLL::create()->createWithFile(dir.file("Tools1.plist").c_str());
    // The outer parentheses keep the comma inside the braces from being read as one between macro
    // arguments.
    EXPECT_EQ(capture.assertions(), (std::vector<std::string>{"ToolsDefBLL:Des Not NULL!",
                                                              "ToolsDefBLL:Price Not NULL!"}));
    EXPECT_EQ(def->getDes(), nullptr);
    EXPECT_EQ(def->getPrice(), nullptr);
    EXPECT_EQ(def->getName()->getString(), "mortar");
}

TEST_F(DefinitionLoaders, NumbersAndBooleansReachTheRecordAsText) {
    // All thirteen keys are present, or the check for no reports would fail. The fields this test
    // has no use for are given empty texts.
    dir.write("EnemyData9.plist", plist({{"MoneyDrop", "<integer>12</integer>"},
                                         {"ArmPathFile", "<string>a</string>"},
                                         {"DiamondDropRote", "<real>0.25</real>"},
                                         {"Speed", "<real>1.5</real>"},
                                         {"EnemyName", "<string>鬼</string>"},
                                         {"IsFly", "<true/>"},
                                         {"EnemyID", "<integer>9</integer>"},
                                         {"DiamoneMax_Min", "<string/>"},
                                         {"HeadPathFile", "<string/>"},
                                         {"Blood", "<string/>"},
                                         {"CurrLevel", "<string/>"},
                                         {"Hp", "<integer>100</integer>"},
                                         {"Defence", "<integer>-3</integer>"}}));
    platform::LogCapture capture;
    EnemyDataDef* def =
        EnemyDataDefBLL::create()->createWithFile(dir.file("EnemyData9.plist").c_str());
    EXPECT_TRUE(capture.assertions().empty());
    EXPECT_EQ(def->getMoneyDrop()->intValue(), 12);
    // A quarter is exact in binary, so the trip through text and back loses nothing.
    EXPECT_DOUBLE_EQ(def->getDiamondDropRote()->doubleValue(), 0.25);
    EXPECT_TRUE(def->getIsFly()->boolValue());
    EXPECT_EQ(def->getEnemyID()->intValue(), 9);
    EXPECT_EQ(def->getEnemyName()->getString(), "鬼");
    EXPECT_EQ(def->getDefence()->intValue(), -3);
    // An empty text is present, not missing.
    ASSERT_NE(def->getBlood(), nullptr);
    EXPECT_EQ(def->getBlood()->getString(), "");
}

TEST_F(DefinitionLoaders, RecordOutlivesItsLoaderAndTheLoaderKeepsTheLastDictionary) {
    // Empties the pool before counting, so that objects left from earlier work are not in the
    // baseline and cannot make the final count differ by being freed later.
    platform::AutoreleasePool::shared().drain();
    std::size_t before = platform::Ref::liveObjectCount();
    {
        const std::vector<std::string> keys = allLoaders()[3].keys;
        dir.write("LevelButton1.plist", plistNamingEachKey(keys));
        // Holds a single key, so this load is told from the first by its count: 1 against 6. Its
        // other five keys are missing, and the capture takes up those reports.
        dir.write("LevelButton2.plist", plist({{"ButtonID", "<string>2</string>"}}));
        platform::LogCapture capture;
        platform::RefPtr<LevelButtonDefBLL> loader = LevelButtonDefBLL::create();
        platform::RefPtr<LevelButtonDef> first =
            loader->createWithFile(dir.file("LevelButton1.plist").c_str());
        platform::RefPtr<LevelButtonDef> second =
            loader->createWithFile(dir.file("LevelButton2.plist").c_str());
        EXPECT_EQ(loader->dict->count(), 1u);
        // The same String object, not an equal copy: record and dictionary share it, which is why
        // the record needs a reference of its own.
        EXPECT_EQ(loader->dict->valueForKey("ButtonID"), second->getButtonID());
        // Dropping this reference and draining the pool lets the loader go, and its dictionary
        // with it. What the two records return afterwards rests on their own references.
        loader.reset();
        platform::AutoreleasePool::shared().drain();
        EXPECT_EQ(first->getMapPos()->getString(), "value of MapPos");
        EXPECT_EQ(second->getButtonID()->getString(), "2");
    }
    // The references held in the block have ended with it; this drain clears what the pool still
    // holds. A count above the baseline would mean a reference that was never given back.
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(platform::Ref::liveObjectCount(), before);
}

TEST(DefinitionRecords, SetterRetainsTheNewValueAndReleasesTheOld) {
    platform::RefPtr<LevelDataDef> def = LevelDataDef::create();
    platform::RefPtr<String> easy = String::create("1");
    platform::RefPtr<String> hard = String::create("3");
    // create leaves a reference with the pool. Once that is drained, each string is held only by
    // its RefPtr, so the counts below start from 1.
    platform::AutoreleasePool::shared().drain();
    ASSERT_EQ(easy->getReferenceCount(), 1u);

    def->setLevelLv(easy.get());
    // Setting the value it already has must not add up: one reference from the RefPtr and one from
    // the record make 2, where a setter that only retained would give 3.
    def->setLevelLv(easy.get());
    EXPECT_EQ(easy->getReferenceCount(), 2u);
    def->setLevelLv(hard.get());
    EXPECT_EQ(easy->getReferenceCount(), 1u);
    EXPECT_EQ(def->getLevelLv(), hard.get());
    // Null is a valid value: it releases the old text, taking hard from 2 back to 1, and leaves
    // the field empty.
    def->setLevelLv(nullptr);
    EXPECT_EQ(hard->getReferenceCount(), 1u);
    EXPECT_EQ(def->getLevelLv(), nullptr);
}
