/*
 * Checks typeIntoField, which puts typed codes into a ComboBox either at the caret or over the
 * selected text, then clears the selection. Out-of-range carets and selections are pulled back
 * into the text rather than failing.
 */
#include "app/entry/field_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenlith {
namespace {

TEST(TypeIntoField, InsertsAtTheCaretOrOverTheSelection) {
    struct Case {
        const char* name;
        std::string text;
        int caret, selectionStart, selectionLength;
        std::string codes;
        std::string expected;
        int expectedCaret;
    };
    // The expected caret is the insertion point plus the inserted length. In "selection replaced"
    // the one character at 1 becomes "A", giving caret 1 + 1 = 2. A caret of 9 in "ab" is pulled
    // back to 2, and -4 is pulled back to 0.
    const std::vector<Case> cases = {
        {"empty field", "", 0, 0, 0, "tS", "tS", 2},
        {"middle", "kt", 1, 1, 0, "A", "kAt", 2},
        {"end", "kA", 2, 2, 0, "t", "kAt", 3},
        {"selection replaced", "kQt", 2, 1, 1, "A", "kAt", 2},
        {"selection to the end", "kQtS", 0, 1, 3, "At", "kAt", 3},
        {"caret past the end after the text changed", "ab", 9, 9, 0, "d", "abd", 3},
        {"selection past the end", "ab", 1, 1, 7, "d", "ad", 2},
        {"negative caret", "ab", -4, 0, 0, "d", "dab", 1},
    };
    for (const Case& c : cases) {
        ComboBox field;
        field.text = c.text;
        field.caret = c.caret;
        field.selectionStart = c.selectionStart;
        field.selectionLength = c.selectionLength;
        typeIntoField(field, c.codes);
        EXPECT_EQ(field.text, c.expected) << c.name;
        EXPECT_EQ(field.caret, c.expectedCaret) << c.name;
        EXPECT_EQ(field.selectionLength, 0) << c.name;
    }
}

} // namespace
} // namespace quenlith
