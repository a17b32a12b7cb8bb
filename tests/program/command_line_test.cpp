// The command line: what each argument list asks for, and the one line that names an
// argument the program does not understand.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

CommandLine Read(std::vector<std::string_view> args) { return ReadCommandLine(args); }

TEST(CommandLine, NoArgumentsStartsTheGameAndPrintsNothing) {
  const CommandLine c = Read({});
  EXPECT_TRUE(c.play);
  EXPECT_EQ(c.exit_code, 0);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(c.err, "");
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithStatusZero) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view starts;  // of standard output
  };
  const std::string version = "zuzaz " ZUZAZ_EXPECTED_VERSION "\n";
  const Case cases[] = {
      {{"--help"}, "Usage: zuzaz"},          {{"-h"}, "Usage: zuzaz"}, {{"--version"}, version},
      {{"--version", "--frob"}, version},  // the first argument decides
      {{"--help", "extra"}, "Usage: zuzaz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine r = Read(c.args);
    EXPECT_FALSE(r.play);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(c.starts)) << r.out;
  }
  const CommandLine help = Read({"--help"});
  EXPECT_NE(help.out.find("--version"), std::string::npos) << "the usage lists every option";
  EXPECT_EQ(Read({"--version"}).out, version) << "the version is the whole output";
}

// Anything else: status 2, nothing on standard output, and exactly one line on standard
// error that names the argument as it was given (control bytes spelled out) and points to
// --help.
TEST(CommandLine, AnythingElseIsNamedOnOneLineAndEndsWithStatusTwo) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view named;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {{"--frob"}, "'--frob'"},
      {{"-x"}, "'-x'"},
      {{"--HELP"}, "'--HELP'"},
      {{"--help=yes"}, "'--help=yes'"},
      {{"--hel"}, "'--hel'"},
      {{"--"}, "'--'"},
      {{"-"}, "'-'"},
      {{"level3"}, "'level3'"},
      {{""}, "''"},
      {{"--frob", "--help"}, "'--frob'"},
      {{"a\nb"}, "'a\\x0Ab'"},
      {{"\x1b[2J"}, "'\\x1B[2J'"},
      {{"tab\there\x7f"}, "'tab\\x09here\\x7F'"},
      {{"caf\xc3\xa9"}, "'caf\xc3\xa9'"},  // letters beyond ASCII stay as they are
      {{"nul\0byte"sv}, "'nul\\x00byte'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine r = Read(c.args);
    EXPECT_FALSE(r.play);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_TRUE(r.err.starts_with("zuzaz: ")) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("zuzaz --help"), std::string::npos) << r.err;
    EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end() - 1, [](char ch) {
      return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
    })) << "a control byte reached the terminal";
  }
}

}  // namespace
