// The testing kit under Catch2: a host typed into and checked, and the
// kit's Failure seen by Catch2 with its message, as under GoogleTest.
#define CATCH_CONFIG_MAIN
#include <textwin/testing.h>
#include <textwin/textwin.h>
#include <catch2/catch.hpp>

namespace {

using textwin::testing::Pc;

uint8_t AskForACity(textwin::Text& city) {
  using namespace textwin;
  InitScreen();
  OpenWindow(10, 5, 50, 9, ColourScheme[WindowTextSlot], ColourScheme[WindowBackgroundSlot]);
  uint8_t key = 0;
  EditLine(1, 2, city, 20, CapitaliseWords, key);
  RestoreScreen();
  return key;
}

TEST_CASE("a host typed into on the testing kit") {
  Pc pc;
  textwin::Text city;
  pc.Run([&city] { return AskForACity(city); });
  REQUIRE(pc.Waiting());
  CHECK(pc.Text(7, 12, 33) == "[                    ]");
  pc.Type("new york").Press("Ctrl+Left Del Enter");
  REQUIRE(pc.Ended());
  CHECK(pc.ExitCode() == textwin::EnterKey);
  CHECK(city == "New ork");
  CHECK(pc.LiveBlocks() == 0);
}

TEST_CASE("the kit's Failure names the call") {
  Pc pc;
  REQUIRE_THROWS_WITH(pc.Run([] {
    textwin::InitScreen();
    textwin::OpenWindow(10, 20, 50, 40, 0, 3);
  }),
                      Catch::Contains("OpenWindow(10, 20, 50, 40, 0, 3): the box"));
}

}  // namespace
