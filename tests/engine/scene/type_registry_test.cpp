/*
 * Checks that a type registry finds types by their full name, reports a clash of names and lists
 * what it holds.
 */
#include <gtest/gtest.h>

#include "engine/platform/captured_log.h"
#include "engine/scene/type.h"

namespace tessarel::testing {
namespace {

TEST(TypeRegistry, FindsByNameKeepsTheFirstOfTwoNamesakesAndListsInOrder) {
  TypeRegistry registry;
  TypeInfo pebble{.name = "Pebble"};
  TypeInfo stone{.name = "Stone"};
  TypeInfo otherPebble{.name = "Pebble"};
  CapturedLog log;
  registry.Add(pebble);
  registry.Add(stone);
  registry.Add(pebble);  // the same type again is no error
  EXPECT_TRUE(log.Find(LogSeverity::Error).empty());
  // A different object with a taken name logs one error and is dropped: Find still gives the
  // address of the first, and Names lists it once.
  registry.Add(otherPebble);
  EXPECT_EQ(log.Find(LogSeverity::Error, "two types are registered as 'Pebble'").size(), 1u);
  EXPECT_EQ(registry.Find("Pebble"), &pebble);
  EXPECT_EQ(registry.Find("Stone"), &stone);
  EXPECT_EQ(registry.Find("Peb"), nullptr);
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Pebble", "Stone"}));
}

}  // namespace
}  // namespace tessarel::testing
