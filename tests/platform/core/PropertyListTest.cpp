/*
 * Checks PropertyList, which turns plist XML into trees of Dictionary, Array and String and writes
 * them back. Reading is tried from text in memory and from files in a temporary folder; writing is
 * checked by comparing bytes or reading the file again. A failed read must give null, and a failed
 * write false with the old file untouched, each with one log line counted by a LogCapture opened
 * for that call. The trees belong to the shared autorelease pool, which the fixture drains after
 * each test, so pointers to them must not outlive the test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "support/TempDir.h"
#include "support/ValueDump.h"

using namespace platform;
using testing_support::dumpValue;
using testing_support::TempDir;

namespace {

// Used both to build input and as the expected start of a written file, so a change to the
// writer's header has to be made here too.
const std::string kPrologue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!DOCTYPE plist>\n";

// The body goes in unescaped, so a caller can pass broken markup on purpose.
std::string plist(const std::string& body) {
    return kPrologue + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

class PropertyListTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
    TempDir dir;
};

// Builds a tree with the cases a writer can easily lose: empty containers, blank and empty
// strings, markup characters, line breaks and non-ASCII text. Keys are added out of alphabetical
// order, so sorting them would change the result. The inner dictionary hangs in two places, in the
// list and under "Inner", which is sharing and not a cycle, and must be written twice.
Dictionary* nestedSample() {
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create("3"), "zeta");
    inner->setObject(String::create("1"), "alpha");
    Array* list = Array::create();
    list->addObject(String::create("first"));
    list->addObject(inner);
    list->addObject(Array::create());

    Dictionary* root = Dictionary::create();
    root->setObject(String::create("12"), "Zulu");
    root->setObject(String::create("{12,5}"), "MapPos");
    root->setObject(String::create("a & b < c > d \"q\" 'a'"), "Escapes");
    // An XML reader turns a plain CR LF into LF, so the carriage return survives only if it is
    // written as a character reference.
    root->setObject(String::create("line\r\nnext\ttab"), "Breaks");
    root->setObject(String::create("  "), "Blanks");
    root->setObject(String::create(""), "Empty");
    root->setObject(String::create("破甲"), "AttDef");
    root->setObject(list, "List");
    root->setObject(Dictionary::create(), "NoEntries");
    root->setObject(inner, "Inner");
    return root;
}

// `levels` dictionaries, each the only value of the one around it.
std::string nestedDictionaries(int levels) {
    // Two levels give <dict><key>k</key><dict><key>k</key><string/></dict></dict>: all the
    // openings, one empty string in the middle, then all the closings.
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += "<dict><key>k</key>";
    }
    text += "<string/>";
    for (int i = 0; i < levels; ++i) {
        text += "</dict>";
    }
    return text;
}

} // namespace

TEST_F(PropertyListTest, NestedDictionaryRoundTripsWithKeyOrder) {
    Dictionary* original = nestedSample();
    std::string path = dir.file("round.plist");
    ASSERT_TRUE(PropertyList::writeDictionary(*original, path));

    std::string text = dir.read("round.plist");
    EXPECT_TRUE(text.starts_with(kPrologue + "<plist version=\"1.0\">\n<dict>\n")) << text;
    EXPECT_TRUE(text.ends_with("</dict>\n</plist>\n")) << text;

    // Opened after the write, so it shows that reading back gives no complaint.
    LogCapture capture;
    Dictionary* read = PropertyList::readDictionary(path);
    ASSERT_NE(read, nullptr);
    // The two trees are different objects, so their text dumps are compared.
    EXPECT_EQ(dumpValue(read), dumpValue(original));
    EXPECT_TRUE(capture.lines().empty());
}

// Every scalar comes back as an object holding the element's text, and numbers and truth values
// are worked out from that text when asked for. So 0.65 keeps its exact spelling and <true/> reads
// as "true".
TEST_F(PropertyListTest, EditorStyleScalarsReadBackThroughTheValueForms) {
    dir.write("tower.plist", plist(R"(<dict>
	<key>LevelPrice</key>
	<integer>120</integer>
	<key>Negative</key>
	<integer>-7</integer>
	<key>SaleRotePrice</key>
	<real>0.65</real>
	<key>IsSky</key>
	<true/>
	<key>Grounded</key>
	<false/>
	<key>Built</key>
	<date>2013-05-01T12:00:00Z</date>
	<key>Blob</key>
	<data>
	SGVsbG8s
	IHdvcmxk
	</data>
	<key>Quoted</key>
	<string>&lt;b&gt; &amp; &#x7834;&#30002; <![CDATA[<raw>]]></string>
	<key>Empty</key>
	<string/>
</dict>)"));
    Dictionary* dictionary = PropertyList::readDictionary(dir.file("tower.plist"));
    ASSERT_NE(dictionary, nullptr);
    // The keys come back in the order of the file.
    EXPECT_EQ(dictionary->allKeys(),
              (std::vector<std::string>{"LevelPrice", "Negative", "SaleRotePrice", "IsSky",
                                        "Grounded", "Built", "Blob", "Quoted", "Empty"}));
    EXPECT_EQ(dictionary->valueForKey("LevelPrice")->getString(), "120");
    EXPECT_EQ(dictionary->valueForKey("LevelPrice")->intValue(), 120);
    EXPECT_EQ(dictionary->valueForKey("Negative")->intValue(), -7);
    EXPECT_EQ(dictionary->valueForKey("SaleRotePrice")->getString(), "0.65");
    EXPECT_DOUBLE_EQ(dictionary->valueForKey("SaleRotePrice")->doubleValue(), 0.65);
    EXPECT_EQ(dictionary->valueForKey("IsSky")->getString(), "true");
    EXPECT_TRUE(dictionary->valueForKey("IsSky")->boolValue());
    EXPECT_EQ(dictionary->valueForKey("Grounded")->getString(), "false");
    EXPECT_FALSE(dictionary->valueForKey("Grounded")->boolValue());
    EXPECT_EQ(dictionary->valueForKey("Built")->getString(), "2013-05-01T12:00:00Z");
    // The text of <data> is not decoded; only the white space between its pieces is dropped.
    EXPECT_EQ(dictionary->valueForKey("Blob")->getString(), "SGVsbG8sIHdvcmxk");
    // Named entities, a hexadecimal and a decimal character reference and a CDATA section all join
    // into one string, and <raw> stays text.
    EXPECT_EQ(dictionary->valueForKey("Quoted")->getString(), "<b> & 破甲 <raw>");
    EXPECT_EQ(dictionary->valueForKey("Empty")->getString(), "");
}

TEST_F(PropertyListTest, ResourceNamesAreLookedUpThroughTheSearchPaths) {
    FileUtils& files = FileUtils::shared();
    std::string savedRoot = files.getResourceRoot();
    std::vector<std::string> savedPaths = files.getSearchPaths();
    dir.write("res/data/modelData/Tools1.plist",
              plist("<dict><key>Price</key><string>30</string></dict>"));
    files.setResourceRoot(dir.file("res"));
    files.setSearchPaths({"data/Resourcess"});

    Dictionary* dictionary = PropertyList::readDictionary("data/modelData/Tools1.plist");
    // Put back before the first assertion: a failed ASSERT leaves the test at once, and this
    // fixture does not restore these settings.
    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->valueForKey("Price")->intValue(), 30);
}

// Key a is read as 1, then b as 2, then a as 3: a stays in front of b but now holds 3.
TEST_F(PropertyListTest, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
    Dictionary* dictionary = PropertyList::parseDictionary(
        plist("<dict><key>a</key><string>1</string><key>b</key><string>2</string>"
              "<key>a</key><string>3</string></dict>"),
        "dup");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dumpValue(dictionary), R"({a="3",b="2"})");
}

TEST_F(PropertyListTest, BytesThatAreNotUtf8AreKeptAsTheyAre) {
    // 0xff and 0xfe never occur in UTF-8, 0xc3 lacks its second byte and 0x80 has no lead byte.
    // The text also starts with a byte order mark, which must not get in the way.
    const std::string odd = "\xff\xfe\xc3(\x80";
    Dictionary* dictionary = PropertyList::parseDictionary(
        "\xef\xbb\xbf" + plist("<dict><key>k" + odd + "</key><string>v" + odd + "</string></dict>"),
        "odd");
    ASSERT_NE(dictionary, nullptr);
    ASSERT_NE(dictionary->valueForKey("k" + odd), nullptr);
    EXPECT_EQ(dictionary->valueForKey("k" + odd)->getString(), "v" + odd);
}

TEST_F(PropertyListTest, LongValuesAndFairlyDeepNestingAreRead) {
    // 4 << 20 is 4,194,304 characters in a single value.
    const std::string longText(4 << 20, 'x');
    std::string nested;
    // With the dictionary around them, 200 arrays make 201 levels, which stays under the limit of
    // 256 that the bad files below run into.
    for (int i = 0; i < 200; ++i) {
        nested += "<array>";
    }
    for (int i = 0; i < 200; ++i) {
        nested += "</array>";
    }
    Dictionary* dictionary =
        PropertyList::parseDictionary(plist("<dict><key>long</key><string>" + longText +
                                            "</string><key>deep</key>" + nested + "</dict>"),
                                      "big");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->valueForKey("long")->length(), longText.size());
    EXPECT_NE(dynamic_cast<Array*>(dictionary->objectForKey("deep")), nullptr);
}

// Every file that is not a readable dictionary answers null with exactly one log line that
// names the file.
TEST_F(PropertyListTest, BadFilesAnswerNullWithOneLogLine) {
    // These 100,000 dictionaries are never closed, so the text is broken as well as deep, and the
    // expected complaint is about its form, not its depth.
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<dict><key>k</key>";
    }
    const std::string valid =
        plist("<dict><key>TowerName</key><string>Arrow</string><key>AttPower</key>"
              "<integer>20</integer></dict>");
    // The entity case below points at this file. Its content must not turn up in the log.
    dir.write("secret.txt", "TOP-SECRET-CONTENT");
    const std::string secretUrl = "file://" + dir.file("secret.txt");

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason; // a piece of the log line
    };
    // The reasons are pieces of the real messages, so rewording a message means changing its row
    // here. The 300 closed dictionaries are well-formed XML and so reach the depth check, unlike
    // the unclosed ones. The binary row gives its length, 12, because its bytes include a zero
    // that would otherwise end the string.
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"blank", " \n\t\n", "empty"},
        {"truncated", valid.substr(0, valid.size() / 2), "well-formed"},
        {"plain text", "TowerName = Arrow", "well-formed"},
        {"binary", std::string("bplist00\0\x01\x02\xff", 12), "well-formed"},
        {"root array", plist("<array><string>1</string></array>"), "not a dictionary"},
        {"root string", plist("<string>1</string>"), "not a dictionary"},
        {"no plist element", "<dict><key>a</key><string>1</string></dict>", "not <plist>"},
        {"two roots", plist("<dict/>") + "<plist><dict/></plist>", "more than one root"},
        {"two values", plist("<dict/><dict/>"), "more than one value"},
        {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", plist("<dict><string>1</string></dict>"), "where a <key>"},
        {"unknown element", plist("<dict><key>a</key><thing>1</thing></dict>"), "unknown"},
        {"element in string", plist("<dict><key>a</key><string><b/></string></dict>"),
         "inside <string>"},
        {"text in dict", plist("<dict>loose<key>a</key><string>1</string></dict>"),
         "inside <dict>"},
        {"a control character", plist("<dict><key>a</key><string>1&#27;2</string></dict>"),
         "cannot hold"},
        {"a control character in a key", plist("<dict><key>a\x01</key><string>1</string></dict>"),
         "cannot hold"},
        {"deep nesting", plist("<dict><key>k</key>" + deep), "well-formed"},
        {"deep but closed", plist(nestedDictionaries(300)), "deeper than 256"},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY xxe SYSTEM \"" + secretUrl +
             "\">]>\n<plist version=\"1.0\"><dict><key>k</key><string>&xxe;</string></dict>"
             "</plist>",
         "document type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = std::string(c.name) + ".plist";
        dir.write(name, c.bytes);
        // A new capture for each row, opened after the file is written, so the count covers this
        // one read.
        LogCapture capture;
        EXPECT_EQ(PropertyList::readDictionary(dir.file(name)), nullptr);
        // Has to stop the test on failure, because the lines below index the first entry.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find(dir.file(name)), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.reason), std::string::npos) << capture.lines()[0];
        EXPECT_EQ(capture.lines()[0].find("TOP-SECRET"), std::string::npos);
    }

    dir.write("huge.plist", "");
    // One byte more than 64 MiB, or 67,108,865 bytes.
    std::filesystem::resize_file(dir.path() / "huge.plist", (64u << 20) + 1); // sparse
    // These are turned down for what the path leads to, not for the XML in it.
    const std::vector<std::pair<std::string, const char*>> unreadable = {
        {dir.file("absent.plist"), "no such file"},
        {dir.path().string(), "not a regular file"},
        {dir.file("huge.plist"), "too large"},
    };
    for (const auto& [path, reason] : unreadable) {
        SCOPED_TRACE(path);
        LogCapture capture;
        EXPECT_EQ(PropertyList::readDictionary(path), nullptr);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find(path), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(reason), std::string::npos) << capture.lines()[0];
    }
}

// The standard document type names an outside DTD; it is never fetched, so an entity it
// might declare stays an unexpanded reference.
TEST_F(PropertyListTest, AnOutsideDtdIsNeverLoaded) {
    dir.write("secret.txt", "TOP-SECRET-CONTENT");
    // If this file were loaded, xxe would be declared and could bring in the text of secret.txt.
    dir.write("evil.dtd", "<!ENTITY xxe SYSTEM \"file://" + dir.file("secret.txt") + "\">");
    dir.write("outside.plist",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"file://" + dir.file("evil.dtd") +
                  "\">\n<plist version=\"1.0\"><dict><key>k</key><string>&xxe;</string>"
                  "</dict></plist>");
    Dictionary* dictionary = PropertyList::readDictionary(dir.file("outside.plist"));
    // A document type that only names an outside DTD is accepted, while the earlier case that
    // declares an entity inside the document is refused.
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->valueForKey("k")->getString(), "&xxe;");
    EXPECT_EQ(dumpValue(dictionary).find("TOP-SECRET"), std::string::npos);
}

namespace {

std::vector<std::string> folderEntries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted to let two listings be
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes writes past `bytes` fail as a full disk or a crash half-way through would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Once it is ignored, the write that crosses the
        // limit returns an error that the writer can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // the soft one again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so the default action is never in force
        // while the low limit still holds.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// A Ref that is none of String, Array and Dictionary, so the writer has no element for it.
class Other : public Ref {
public:
    bool init() { return true; }
};

} // namespace

// Writes one good file, notes its bytes and the folder listing, then aims every failing write at
// the same path. Only at the end are both compared, so damage done by any of the attempts shows up
// there.
TEST_F(PropertyListTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = dir.file("save.plist");
    Dictionary* old = Dictionary::create();
    old->setObject(String::create("1"), "kCompleteLevel");
    ASSERT_TRUE(PropertyList::writeDictionary(*old, path));
    const std::string oldBytes = dir.read("save.plist");
    const std::vector<std::string> entriesBefore = folderEntries(dir);

    Dictionary* large = Dictionary::create();
    // 65,536 characters against a limit of 4,096 bytes, so the write breaks off part-way and not
    // at the start.
    large->setObject(String::create(std::string(64 * 1024, 'z')), "kCompleteLevel");
    Dictionary* cyclic = Dictionary::create();
    // A dictionary that holds itself has no finite text, so the writer must notice the loop
    // instead of following it.
    cyclic->setObject(cyclic, "self");
    Dictionary* foreign = Dictionary::create();
    foreign->setObject(String::create("2"), "kCompleteLevel");
    foreign->setObject(createWithInit<Other>(), "odd");

    {
        LogCapture capture;
        bool written;
        {
            // The limit covers the whole process, so it is lifted at the end of this block, before
            // the expectations can print anything.
            FileSizeLimit limit(4096);
            written = PropertyList::writeDictionary(*large, path);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    // XML 1.0 holds none of these, not even as a character reference: the file would not
    // read back.
    auto holding = [](const std::string& key, const std::string& value) {
        Dictionary* dictionary = Dictionary::create();
        dictionary->setObject(String::create("2"), "kCompleteLevel");
        dictionary->setObject(String::create(value), key);
        return dictionary;
    };
    // The length of 3 keeps the zero byte, giving four bytes: 1, 2, zero and 3.
    Dictionary* nul = holding("kMoney", std::string("12\0", 3) + "3");
    Dictionary* control = holding("k\x1b[2J", "1");
    // These bytes encode U+D800, half of a surrogate pair, and the next ones encode U+FFFF. XML
    // 1.0 excludes both from its characters.
    Dictionary* surrogate = holding("kMoney", "\xed\xa0\x80");
    Dictionary* nonCharacter = holding("kMoney", "\xef\xbf\xbf");
    for (Dictionary* unwritable : {cyclic, foreign, nul, control, surrogate, nonCharacter}) {
        LogCapture capture;
        EXPECT_FALSE(PropertyList::writeDictionary(*unwritable, path));
        // Counted before serialize is called, so the one line belongs to the write alone.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(PropertyList::serialize(*unwritable), "");
    }
    // Takes the loop apart, since a counted object that holds itself would stay alive after the
    // pool is drained.
    cyclic->removeObjectForKey("self");

    EXPECT_EQ(dir.read("save.plist"), oldBytes);
    EXPECT_EQ(folderEntries(dir), entriesBefore) << "a temporary file was left behind";
}

// Three targets must fail: a path whose parent folder does not exist, a path that is itself a
// folder, and an empty path. The writer does not create the parent.
TEST_F(PropertyListTest, WritesIntoPlacesThatCannotHoldAFileFail) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("1"), "a");
    std::filesystem::create_directory(dir.path() / "folder");
    dir.write("folder/inside.txt", "kept");

    for (const std::string& path :
         {dir.file("missing/save.plist"), dir.file("folder"), std::string()}) {
        SCOPED_TRACE(path);
        LogCapture capture;
        EXPECT_FALSE(PropertyList::writeDictionary(*dictionary, path));
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    EXPECT_EQ(dir.read("folder/inside.txt"), "kept");
    // The single entry shows that no temporary file was left and that the absent parent was not
    // made.
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"folder"});
}

TEST_F(PropertyListTest, ATemporaryFileLeftByACrashDoesNotDisturbTheNextWrite) {
    // A half-written document under a hidden name beside the target. The next write must succeed,
    // and reading the target must give only the new content.
    dir.write(".save.plist.Xy12Ab", "<plist><dict><key>half");
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("2"), "kCompleteLevel");
    ASSERT_TRUE(PropertyList::writeDictionary(*dictionary, dir.file("save.plist")));
    Dictionary* read = PropertyList::readDictionary(dir.file("save.plist"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dumpValue(read), R"({kCompleteLevel="2"})");
}
