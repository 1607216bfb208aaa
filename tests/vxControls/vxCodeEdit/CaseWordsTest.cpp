// The case-word list: SC_CASE_WORDS styles show listed words in the list's
// spelling on top of camel case; the document keeps the bytes as typed.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ScintillaTypes.h"
#include "Scintilla.h"

#include "Debugging.h"
#include "Geometry.h"
#include "Platform.h"
#include "Position.h"
#include "UniqueString.h"
#include "Indicator.h"
#include "XPM.h"
#include "LineMarker.h"
#include "Style.h"
#include "ViewStyle.h"

using Scintilla::Internal::CaseWords;
using Scintilla::Internal::Style;
using Scintilla::Internal::ViewStyle;

namespace {

std::shared_ptr<CaseWords> MakeWords(const char *text) {
	auto words = std::make_shared<CaseWords>();
	words->Set(text);
	return words;
}

// Displays `text` whose bytes have the styles in `styles` ('0'-'9').
std::string Display(const ViewStyle &vs, std::string text, std::string_view styles) {
	std::vector<unsigned char> styleBytes;
	for (char s : styles)
		styleBytes.push_back(static_cast<unsigned char>(s - '0'));
	vs.ApplyCase(text.data(), styleBytes.data(), static_cast<Sci::Position>(text.size()));
	return text;
}

struct CaseWordsView : ::testing::Test {
	ViewStyle vs;
	void SetUp() override {
		vs.styles[1].caseForce = Style::CaseForce::words;
		vs.styles[2].caseForce = Style::CaseForce::upper;
		vs.styles[3].caseForce = Style::CaseForce::lower;
		vs.styles[4].caseForce = Style::CaseForce::camel;
		vs.styles[5].caseForce = Style::CaseForce::words;
		vs.styles[6].caseForce = Style::CaseForce::words;
		vs.caseWords = MakeWords("If Then EndIf Do-Loop");
	}
};

TEST(CaseWordList, LastSpellingOfAKeyWins) {
	auto words = MakeWords("If\tIF\nif x");
	EXPECT_EQ(words->Size(), 2u);
	ASSERT_NE(words->Find("if"), nullptr);
	EXPECT_EQ(*words->Find("if"), "if");
	EXPECT_EQ(words->Find("If"), nullptr);  // keys are lowered
	EXPECT_EQ(MakeWords(nullptr)->Size(), 0u);
	EXPECT_EQ(MakeWords(" \r\n\x01")->Size(), 0u);
	auto utf8 = MakeWords("Größe");
	ASSERT_NE(utf8->Find("größe"), nullptr);  // only A..Z are lowered
}

struct DisplayCase {
	const char *text;
	const char *styles;
	const char *shown;
};

TEST_F(CaseWordsView, ShowsListedSpellingOverCamelCase) {
	const DisplayCase cases[] = {
		{"if x THEN endif", "111111111111111", "If X Then EndIf"},
		{"if_x", "1111", "If_X"},              // one run, not the word if
		{"endif", "55566", "EndIf"},           // two runs looked up: end, if
		{"do-loop", "1111111", "Do-Loop"},     // a hyphen never matches: camel case
		{"if x", "0000", "if x"},               // mixed style unchanged
		{"if x", "2222", "IF X"},
		{"IF X", "3333", "if x"},
		{"iF xY", "44444", "If Xy"},
		{"xif", "4111", "XIf"},                // camel looks at the byte before, also of another style
		{"ifs", "111", "Ifs"},
	};
	for (const DisplayCase &c : cases)
		EXPECT_EQ(Display(vs, c.text, c.styles), c.shown) << c.text;
}

TEST_F(CaseWordsView, EmptyListLeavesPlainCamelCase) {
	vs.caseWords = MakeWords(nullptr);
	EXPECT_EQ(Display(vs, "if x THEN endif", "111111111111111"), "If X Then Endif");
}

TEST_F(CaseWordsView, CopiesShareTheList) {
	ViewStyle copy(vs);
	EXPECT_EQ(copy.caseWords, vs.caseWords);
	EXPECT_EQ(Display(copy, "then", "1111"), "Then");
}

}
