/*
 * Tests the rules for text typed into entry fields. unstorableCharacter finds the first character
 * a field cannot keep and gives its byte position, and refusalOfEdit compares text before and
 * after an edit and refuses only new problems. listedCode matches typed text against a CodeTable
 * by abbreviation or full name.
 */
#include "kt/field_text.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// What each field can keep in the sample file, which has no quoting: the first three are
// values of the word line, the remark is the rest of it.
TEST(FieldText, WhatEachFieldCanHold) {
    struct Case {
        EntryField field;
        std::string text;
        const char* refused; // what is named, or nullptr when the text can be kept
        std::size_t position;
    };
    // Positions are 0-based bytes ("yes, please" has its comma at 3). Gloss, Target and
    // Transcription refuse a comma, a starting quote, blank or tab (a leading blank in Target is
    // called a juncture), and a line break. Remark refuses only a line break, and bytes above 0x7F
    // pass.
    const std::vector<Case> cases = {
        {EntryField::Gloss, "yes, please", "a comma (,)", 3},
        {EntryField::Gloss, "\"quoted\"", "a double quote (\") at its start", 0},
        {EntryField::Gloss, "say \"ah\"", nullptr, 0},
        {EntryField::Gloss, " cat", "a blank at its start", 0},
        {EntryField::Gloss, "\tcat", "a tab at its start", 0},
        {EntryField::Gloss, "cat ", nullptr, 0},
        {EntryField::Gloss, "ca\r\nt", "a line break", 2},
        {EntryField::Gloss, "caf\xE9\x80\xFF", nullptr, 0},
        {EntryField::Target, " kAt", "a juncture at its start", 0},
        {EntryField::Target, "kA t", nullptr, 0},
        {EntryField::Target, "k,\"", "a comma (,)", 1},
        {EntryField::Transcription, "\"", "a double quote (\") at its start", 0},
        {EntryField::Transcription, "ta\n", "a line break", 2},
        {EntryField::Remark, " said \"twice\", slowly", nullptr, 0},
        {EntryField::Remark, "two\rlines", "a line break", 3},
        {EntryField::Code, "P\n", "a line break", 1},
        {EntryField::Gloss, "", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fieldName(c.field) + (": " + c.text));
        const auto found = unstorableCharacter(c.field, c.text);
        if (!c.refused) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->what, c.refused);
        EXPECT_EQ(found->position, c.position);
    }
}

// An edit is refused when it brings in a character the file cannot keep, whether typed,
// pasted or left first by a deletion; text that already held one may still be corrected.
TEST(FieldText, EditsThatAreRefused) {
    const std::string remark54(54, 'r');
    struct Case {
        const char* what;
        EntryField field;
        std::string before, after;
        const char* says; // part of the message, or nullptr when the edit is taken
    };
    // A comma already in the text blocks neither its removal nor typing beside it, but an edit
    // that adds another is refused. A remark may hold 54 characters, and an over-long one may
    // still be shortened.
    const std::vector<Case> cases = {
        {"comma typed", EntryField::Gloss, "yes", "yes,", "Gloss cannot hold a comma (,)"},
        {"comma and quote pasted", EntryField::Target, "kA", "kA,\"", "Target cannot hold a comma"},
        {"juncture left first by a deletion", EntryField::Target, "A bc", " bc",
         "Target cannot hold a juncture at its start"},
        {"line break pasted", EntryField::Remark, "one", "one\ntwo",
         "Remark cannot hold a line break"},
        {"ordinary typing", EntryField::Gloss, "ca", "cat", nullptr},
        {"correcting a word list's comma", EntryField::Gloss, "a,b", "a,", nullptr},
        {"typing beside a comma already there", EntryField::Gloss, "a,b", "a,bc", nullptr},
        {"a second comma beside one already there", EntryField::Gloss, "a,b", "a,b,",
         "Gloss cannot hold a comma"},
        {"the 54th remark character", EntryField::Remark, remark54.substr(1), remark54, nullptr},
        {"the 55th remark character", EntryField::Remark, remark54, remark54 + "r",
         "at most 54 characters"},
        {"shortening a long remark", EntryField::Remark, remark54 + "rr", remark54 + "r", nullptr},
        {"a comma in a remark", EntryField::Remark, "a", "a, b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refusal = refusalOfEdit(c.field, c.before, c.after);
        if (!c.says) {
            EXPECT_FALSE(refusal) << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->find(c.says), std::string::npos) << *refusal;
    }
    // A character the file cannot hold is named by its code point in U+ form.
    EXPECT_NE(refusalOfForeignCharacter(EntryField::Gloss, U'\u2192').find("U+2192"),
              std::string::npos);
}

TEST(FieldText, ListedCodes) {
    const CodeTable codes = {{"W", "Whispered"}, {"P", "Problem"}};
    struct Case {
        const char* typed;
        std::optional<std::string> code;
    };
    // A match ignores case and must cover the whole typed text. Empty or blank-only text gives ""
    // (no code), whereas a trailing blank after a name gives no match.
    const std::vector<Case> cases = {
        {"W", "Whispered"},
        {"w", "Whispered"},
        {"whispered", "Whispered"},
        {"PROBLEM", "Problem"},
        {"", ""},
        {"  ", ""},
        {"whisper", std::nullopt},
        {"x", std::nullopt},
        {"Whispered ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedCode(codes, c.typed), c.code) << c.typed;
    const std::string message = codeRefusalMessage(codes).toUtf8();
    // The message lists each code as abbreviation, two blanks and name, with a CR between codes.
    EXPECT_NE(message.find("W  Whispered\rP  Problem"), std::string::npos) << message;
}

} // namespace
} // namespace quenlith
