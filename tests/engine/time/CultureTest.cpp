/*
 * Checks how each culture writes a date and time as text and reads it back. Rows of known text are
 * tried in both directions, then malformed text is refused, and finally each culture is made to
 * refuse what the others write. Together these pin one exact spelling per culture, so that stored
 * text is either read as the moment it was written for or not read at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Culture.h"

namespace engine {
namespace {

// For dates known to be good: a malformed one makes value() throw, which fails the test at once.
DateTime At(std::string_view iso) { return DateTime::ParseIso(iso).value(); }

// An unknown name marks the test as failed but still returns a usable culture, so the caller never
// follows a null pointer.
const Culture& Named(std::string_view name) {
  const Culture* culture = Culture::Find(name);
  EXPECT_NE(culture, nullptr) << name;
  return culture ? *culture : Culture::Invariant();
}

// The ISO text carries whole seconds, so a row cannot express milliseconds.
struct FormatCase {
  const char* culture;
  const char* iso;
  const char* text;
};

// Each row both ways: the value formats to the text and the text parses to the value.
const std::vector<FormatCase> kFormatCases = {
    {"invariant", "2026-03-01T22:05:09", "03/01/2026 22:05:09"},
    {"invariant", "2026-12-31T00:00:00", "12/31/2026 00:00:00"},
    {"invariant", "0001-01-01T00:00:00", "01/01/0001 00:00:00"},
    {"invariant", "2024-02-29T23:59:59", "02/29/2024 23:59:59"},
    {"en-US", "2026-03-01T22:05:09", "3/1/2026 10:05:09 PM"},
    {"en-US", "2026-03-01T00:00:00", "3/1/2026 12:00:00 AM"},
    {"en-US", "2026-03-01T00:59:59", "3/1/2026 12:59:59 AM"},
    {"en-US", "2026-03-01T01:00:00", "3/1/2026 1:00:00 AM"},
    {"en-US", "2026-03-01T11:59:59", "3/1/2026 11:59:59 AM"},
    {"en-US", "2026-03-01T12:00:00", "3/1/2026 12:00:00 PM"},
    {"en-US", "2026-03-01T12:30:00", "3/1/2026 12:30:00 PM"},
    {"en-US", "2026-03-01T13:00:00", "3/1/2026 1:00:00 PM"},
    {"en-US", "2026-12-31T23:59:59", "12/31/2026 11:59:59 PM"},
    {"en-US", "2024-02-29T09:08:07", "2/29/2024 9:08:07 AM"},
    {"de-DE", "2026-03-01T22:05:09", "01.03.2026 22:05:09"},
    {"de-DE", "2026-12-31T00:00:00", "31.12.2026 00:00:00"},
    {"de-DE", "2024-02-29T07:08:09", "29.02.2024 07:08:09"},
};

// The en-US rows circle the two places where a 12-hour clock slips: hour 0 is written 12 AM and
// hour 12 is 12 PM, while 22 becomes 10 PM.
TEST(Culture, GeneralTextBothWays) {
  for (const FormatCase& c : kFormatCases) {
    const Culture& culture = Named(c.culture);
    EXPECT_EQ(culture.FormatGeneral(At(c.iso)), c.text) << c.culture << " " << c.iso;
    auto parsed = culture.ParseGeneral(c.text);
    // Stops the test here, as the next line dereferences the result.
    ASSERT_TRUE(parsed) << c.culture << " \"" << c.text << '"';
    EXPECT_EQ(parsed->FormatIso(), c.iso) << c.culture << " \"" << c.text << '"';
  }
}

// The text has no place for milliseconds, so 16:45:30.789 comes back as 16:45:30.000: dropped, not
// rounded up to 31.
TEST(Culture, RoundTripKeepsEverythingButMilliseconds) {
  const DateTime value = *DateTime::Create(2026, 7, 4, 16, 45, 30, 789);
  for (std::string_view name : Culture::Names()) {
    const Culture& culture = Named(name);
    auto back = culture.ParseGeneral(culture.FormatGeneral(value));
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(*back, *DateTime::Create(2026, 7, 4, 16, 45, 30)) << name;
  }
}

TEST(Culture, ParsingIsStrict) {
  // Padding is part of the format both ways: invariant and de-DE require two digits for day and
  // month, and en-US refuses a leading zero in month, day or hour, though its minutes need two
  // digits. Other rows are well formed but name no real moment, such as 29.02.2100, since a
  // century year is a leap year only when divisible by 400. Blanks or letters around a good text
  // are refused too.
  const std::vector<std::pair<const char*, const char*>> rejected = {
      {"invariant", ""},
      {"invariant", "garbage"},
      {"invariant", "3/1/2026 22:05:09"},
      {"invariant", "03/01/26 22:05:09"},
      {"invariant", "02/30/2026 10:00:00"},
      {"invariant", "02/29/2025 10:00:00"},
      {"invariant", "13/01/2026 10:00:00"},
      {"invariant", "00/01/2026 10:00:00"},
      {"invariant", "03/00/2026 10:00:00"},
      {"invariant", "03/01/2026 24:00:00"},
      {"invariant", "03/01/2026 10:60:00"},
      {"invariant", "03/01/2026 10:00:60"},
      {"invariant", "03/01/2026 10:00:00 "},
      {"invariant", " 03/01/2026 10:00:00"},
      {"invariant", "03/01/2026 10:00:00PM"},
      {"invariant", "03/01/2026 10:00:00.123"},
      {"invariant", "03/01/2026 10:00"},
      {"invariant", "03-01-2026 10:00:00"},
      {"en-US", "03/01/2026 10:00:00 AM"},
      {"en-US", "3/01/2026 10:00:00 AM"},
      {"en-US", "3/1/2026 10:00:00"},
      {"en-US", "3/1/2026 10:00:00 am"},
      {"en-US", "3/1/2026 10:00:00 XM"},
      {"en-US", "3/1/2026 10:00:00 AMX"},
      {"en-US", "3/1/2026 13:00:00 PM"},
      {"en-US", "3/1/2026 0:00:00 AM"},
      {"en-US", "3/1/2026 09:00:00 AM"},
      {"en-US", "3/1/2026 10:0:00 AM"},
      {"en-US", "2/29/2025 1:00:00 AM"},
      {"en-US", "4/31/2026 1:00:00 AM"},
      {"en-US", "123/1/2026 1:00:00 AM"},
      {"de-DE", "1.3.2026 22:05:09"},
      {"de-DE", "31.04.2026 10:00:00"},
      {"de-DE", "29.02.2100 10:00:00"},
      {"de-DE", "01.13.2026 10:00:00"},
      {"de-DE", "01.03.2026 22:05:09x"},
      {"de-DE", "01.03.2026\t22:05:09"},
  };
  for (auto [name, text] : rejected) EXPECT_FALSE(Named(name).ParseGeneral(text)) << name << " \"" << text << '"';
}

// A device whose region changed must never read another culture's text as a date.
TEST(Culture, NoCultureReadsAnotherCulturesText) {
  // Chosen to look alike across cultures. 2026-01-02 is a valid date with day and month swapped.
  // 2026-12-12T12:12:12 reads the same in either order and needs no padding, so invariant and
  // en-US differ in nothing but the trailing " PM", and de-DE in its dots.
  const std::vector<const char*> samples = {"2026-03-01T22:05:09", "2026-01-02T03:04:05", "2026-12-12T12:12:12",
                                            "2026-10-11T00:00:00", "2024-02-29T23:59:59"};
  for (std::string_view writer : Culture::Names())
    for (std::string_view reader : Culture::Names()) {
      // A culture does read its own text, as the tests above check.
      if (writer == reader) continue;
      for (const char* iso : samples) {
        const std::string text = Named(writer).FormatGeneral(At(iso));
        EXPECT_FALSE(Named(reader).ParseGeneral(text)) << reader << " read " << writer << " \"" << text << '"';
      }
    }
}

// Names match without regard to case but only as a whole: "en" and "en-US " with a trailing blank
// find nothing. Comparing addresses shows that each lookup gives the same object, so cultures can
// be compared by pointer.
TEST(Culture, FindKnowsTheThreeCulturesByName) {
  EXPECT_EQ(Culture::Find("invariant"), &Culture::Invariant());
  EXPECT_EQ(Culture::Invariant().name(), "invariant");
  EXPECT_EQ(Named("EN-us").name(), "en-US");
  EXPECT_EQ(Culture::Find("de-de"), Culture::Find("de-DE"));
  EXPECT_NE(Culture::Find("en-US"), Culture::Find("de-DE"));
  for (const char* unknown : {"", "fr-FR", "en", "en-US ", "invariantx"})
    EXPECT_EQ(Culture::Find(unknown), nullptr) << unknown;
  // A new culture changes this count. The loops over Names() pick it up by themselves, but the
  // table of exact texts does not.
  EXPECT_EQ(Culture::Names().size(), 3u);
}

}  // namespace
}  // namespace engine
