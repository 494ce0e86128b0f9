// The key table against the README's key tables, and the wrapping of the
// help lines it makes.
#include <gtest/gtest.h>

#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "frame/viewer_keys.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

#ifndef QUIVALE_SOURCE_DIR
#error "QUIVALE_SOURCE_DIR must name the checkout"
#endif

namespace {

// The keys the README's key tables name: the `quoted` names in the first
// cell of each row of a table headed "| key ..." (the mouse's table is not).
std::set<std::string> ReadmeKeys() {
    std::istringstream readme(ReadFile(QUIVALE_SOURCE_DIR "/README.md"));
    std::set<std::string> keys;
    bool inKeyTable = false;
    for (std::string line; std::getline(readme, line);) {
        // rfind with position 0 can only match at the start, so this asks whether the line begins
        // with a bar.
        const bool row = line.rfind('|', 0) == 0;
        // A line that is no row ends the table, and a key heading starts one. Another table's
        // heading does neither, so a line without a leading bar must stand between the two.
        if (!row || line.rfind("| key", 0) == 0) {
            inKeyTable = row;
        } else if (inKeyTable && line.rfind("|---", 0) != 0) {
            // For "| `F1` | help |" the second bar is at 7, so six characters from 1 give " `F1`
            // ".
            const std::string cell = line.substr(1, line.find('|', 1) - 1);
            for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
                const std::size_t end = cell.find('`', at + 1);
                keys.insert(cell.substr(at + 1, end - at - 1));
                at = end;
            }
        }
    }
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value.
    EXPECT_FALSE(keys.empty()) << "no key table in README.md";
    return keys;
}

TEST(ViewerKeys, TheReadmeNamesEveryKeyOfTheTableAndNoOther) {
    std::set<std::string> table;
    for (const ViewerKey& key : ViewerKeys()) {
        // Rows with message 0 stay out of the set, so a README key table naming one fails the
        // comparison.
        if (key.message != 0) {
            EXPECT_TRUE(table.insert(key.name).second) << key.name << " twice in the table";
        }
    }
    EXPECT_EQ(ReadmeKeys(), table);
}

TEST(ViewerKeys, EveryKeyRunsSomethingAndOnlyOnce) {
    std::set<std::pair<UINT, UINT>> seen;
    for (const ViewerKey& key : ViewerKeys()) {
        if (key.message == 0) continue;
        EXPECT_TRUE(key.message == WM_CHAR || key.message == WM_KEYDOWN) << key.name;
        // The two null tests must differ, so exactly one of the pointers is set.
        EXPECT_NE(key.command == nullptr, key.layer == nullptr) << key.name << ": a command or a layer";
        // The code alone is not unique: 0x70 is 'p' as a character and F1 as a key going down.
        EXPECT_TRUE(seen.insert({key.message, key.code}).second) << key.name << " has two rows";
        // Compares addresses: the lookup must return this very row, not an equal copy.
        EXPECT_EQ(KeyFor(key.message, key.code), &key);
    }
    // Every layer has its key, and keys typing a character are not keys that type none.
    for (const LayerSwitch& layer : kLayerSwitches) {
        // Through unsigned char, so that a negative char would not widen into a huge UINT.
        const ViewerKey* key = KeyFor(WM_CHAR, UINT(static_cast<unsigned char>(layer.key)));
        ASSERT_NE(key, nullptr) << layer.name;
        EXPECT_EQ(key->layer, &layer);
    }
    // The lookup neither falls back to the other message nor folds case.
    EXPECT_EQ(KeyFor(WM_KEYDOWN, 'l'), nullptr);
    EXPECT_EQ(KeyFor(WM_CHAR, 'L'), nullptr);
}

struct WrapCase {
    const char* name;
    std::string line;
    std::size_t width;
    std::vector<std::string> lines;
};

// Must stay in the namespace of WrapCase, where googletest finds it by argument type.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapHelpLineTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapHelpLineTest, CutsAtBlanksAndIndentsUnderTheText) {
    EXPECT_EQ(WrapHelpLine(GetParam().line, GetParam().width), GetParam().lines);
}

// "F9   twelve chars" is 17 long: at width 16 "chars" moves down, behind five blanks that put it
// under "twelve".
INSTANTIATE_TEST_SUITE_P(
    Lines, WrapHelpLineTest,
    ::testing::Values(WrapCase{"Empty", "", 20, {""}},
                      WrapCase{"FitsExactly", "F9   twelve chars", 17, {"F9   twelve chars"}},
                      WrapCase{"OneOver", "F9   twelve chars", 16, {"F9   twelve", "     chars"}},
                      WrapCase{"SeveralTimes", "ab   one two three four", 12,
                               {"ab   one two", "     three", "     four"}},
                      WrapCase{"NoNameTextFromTheStart", "one two three", 8, {"one two", "three"}},
                      WrapCase{"AWordWiderThanTheLineStaysWhole", "k   unbreakable", 6, {"k   unbreakable"}}),
    CaseNamed());

}  // namespace
