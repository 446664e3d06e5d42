/*
 * Checks Resource as a value and as a shared object: what construction, copying and assignment do
 * to its UUID, which differences break equality, and how it prints. Fields supplies a standard
 * resource that the tests vary one field at a time.
 */
#include "tvx/core/resource/resource.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace tvx {
namespace {

// One UUID for the whole run, so that two resources made from unchanged Fields are equal.
const boost::uuids::uuid identity = generate_uuid();

// The fields of a resource, to build variations of one resource.
struct Fields {
  std::string name = "Welder";
  ResourceType type = ResourceType::Labor;
  std::string label = "h";
  double maximum = 2.0;
  BaseUnit base = BaseUnit::Hours;
  std::int32_t per_base = 8;
  currency_t rate{45000};
  currency_t per_use{10000};
  boost::uuids::uuid uuid = identity;

  // Builds a new object at each call, with the UUID set explicitly.
  Resource make() const { return Resource(name, type, label, maximum, base, per_base, rate, per_use, uuid); }
};

TEST(Resource, ConstructionGivesANewUuidAndCopiesKeepIt) {
  const Fields f;
  const Resource a(f.name, f.type, f.label, f.maximum, f.base, f.per_base, f.rate, f.per_use);
  const Resource b(f.name, f.type, f.label, f.maximum, f.base, f.per_base, f.rate, f.per_use);
  EXPECT_FALSE(a.uuid().is_nil());
  EXPECT_NE(a.uuid(), b.uuid());
  // All other fields agree, so the UUID alone makes them unequal.
  EXPECT_NE(a, b);
  EXPECT_EQ(a.name(), "Welder");
  EXPECT_EQ(a.type(), ResourceType::Labor);
  EXPECT_EQ(a.unitsLabel(), "h");
  EXPECT_EQ(a.maximum(), 2.0);
  EXPECT_EQ(a.monetaryBase(), BaseUnit::Hours);
  EXPECT_EQ(a.monetaryUnitsPerBase(), 8);
  EXPECT_EQ(a.monetaryRate(), currency_t{45000});
  EXPECT_EQ(a.monetaryCostPerUse(), currency_t{10000});
  const Resource copy = a;
  EXPECT_EQ(copy.uuid(), a.uuid());
  EXPECT_EQ(copy, a);
  EXPECT_EQ(f.make().uuid(), identity);

  // A resource made shared hands out handles to itself; a copy of it is a
  // separate object.
  const auto shared = std::make_shared<Resource>(a);
  EXPECT_EQ(shared->shared_from_this(), shared);
  const Resource detached = *shared;
  // The copy does not take over the link to the shared owner, and nothing owns this one through a
  // shared_ptr, so asking for a handle throws.
  EXPECT_THROW((void)detached.shared_from_this(), std::bad_weak_ptr);
}

TEST(Resource, EqualityComparesEveryField) {
  const Resource base = Fields{}.make();
  struct Case {
    const char* name;
    // The lambdas capture nothing and so convert to a plain function pointer.
    void (*change)(Fields&);
    bool equal;
  };
  // The maximum is compared with a tolerance of 0.00001: 2.000009 still equals 2.0, while
  // 2.0000101 does not. The other fields must match exactly, even the case of the name.
  const Case cases[] = {
      {"identical", [](Fields&) {}, true},
      {"name", [](Fields& f) { f.name = "welder"; }, false},
      {"uuid", [](Fields& f) { f.uuid = generate_uuid(); }, false},
      {"type", [](Fields& f) { f.type = ResourceType::Material; }, false},
      {"units label", [](Fields& f) { f.label = "hrs"; }, false},
      {"maximum within 0.00001", [](Fields& f) { f.maximum = 2.0 + 0.000009; }, true},
      {"maximum 0.00001 apart", [](Fields& f) { f.maximum = 2.0 + 0.0000101; }, false},
      {"monetary base", [](Fields& f) { f.base = BaseUnit::Days; }, false},
      {"units per base", [](Fields& f) { f.per_base = 10; }, false},
      {"rate", [](Fields& f) { f.rate = currency_t{45001}; }, false},
      {"cost per use", [](Fields& f) { f.per_use = currency_t{0}; }, false},
  };
  for (const Case& c : cases) {
    // Fresh fields for each case keep one change from leaking into the next.
    Fields fields;
    c.change(fields);
    EXPECT_EQ(fields.make() == base, c.equal) << c.name;
  }

  // A NaN maximum is never equal, not even to itself; equal infinities are.
  Fields not_a_number;
  not_a_number.maximum = std::numeric_limits<double>::quiet_NaN();
  const Resource nan = not_a_number.make();
  EXPECT_FALSE(nan == nan);
  // Infinity minus infinity is NaN, so a test of the difference alone would call these unequal.
  Fields unlimited;
  unlimited.maximum = std::numeric_limits<double>::infinity();
  EXPECT_EQ(unlimited.make(), unlimited.make());
}

TEST(Resource, TextIsTheNameAndListsJoinNames) {
  const auto crew = std::make_shared<Resource>("Crew");
  const auto crane = std::make_shared<Resource>("Crane, 50 t");
  std::ostringstream one;
  one << *crew;
  EXPECT_EQ(one.str(), "Crew");
  std::ostringstream list;
  // Names are joined with a comma and a space and not quoted, so a name with a comma in it cannot
  // be told apart in the text.
  list << std::vector<std::shared_ptr<Resource>>{crew, crane};
  EXPECT_EQ(list.str(), "Crew, Crane, 50 t");
  std::ostringstream empty;
  empty << std::vector<std::shared_ptr<Resource>>{};
  EXPECT_EQ(empty.str(), "");
}

TEST(Resource, RenamingAndCopyAssignment) {
  auto crew = std::make_shared<Resource>("Crew");
  crew->setName("Gang");
  EXPECT_EQ(crew->name(), "Gang");
  // Edit commands copy values into the existing object: handles stay valid.
  const Resource* object = crew.get();
  *crew = Fields{}.make();
  EXPECT_EQ(crew.get(), object);
  EXPECT_EQ(crew->uuid(), identity);
  // Assignment leaves the target's link to its owner alone, unlike the detached copy above.
  EXPECT_EQ(crew->shared_from_this(), crew);
}

} // namespace
} // namespace tvx
