/*
 * Checks the form behind editing a resource, whose amounts, hours and maximum are held as typed
 * text. Loading fills the form from a resource, validity is judged against the names already in
 * use, and the result is a new resource, or null when the form is not valid. Which fields count
 * depends on the resource type and on hourly or daily billing. Amounts are stored in thousandths,
 * so a rate of 5 becomes 5000.
 */
#include "tvx/ui/wx/dialogs/resource_form.hpp"

#include "tvx/core/resource/resource.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tvx::ui::wx {
namespace {

// A name is all that a default form lacks to be valid, so each case below can start here and alter
// just what it is about.
ResourceForm free_form() {
  ResourceForm form;
  form.name = "Crew";
  return form;
}

struct ResourceFormCase {
  const char* what;
  std::function<void(ResourceForm&)> change;
  bool valid;
};

TEST(ResourceForm, Validity) {
  const ResourceNamesInUse taken{"Crane", "Crew A"};
  // Names are compared without outer blanks but with regard to case. Hours must be a whole number
  // from 1 to 24, and they count only for hourly billing of a resource that is not a material. The
  // rate of twenty nines is refused because it exceeds what 64 bits can hold.
  const std::vector<ResourceFormCase> cases = {
      {"a new form has no name", [](ResourceForm& f) { f.name.clear(); }, false},
      {"a free name", [](ResourceForm&) {}, true},
      {"a taken name", [](ResourceForm& f) { f.name = "Crane"; }, false},
      {"a taken name with blanks", [](ResourceForm& f) { f.name = " Crane  "; }, false},
      {"case counts", [](ResourceForm& f) { f.name = "crane"; }, true},
      {"blank name", [](ResourceForm& f) { f.name = "   "; }, false},
      {"blank units label", [](ResourceForm& f) { f.unitsLabel = " "; }, false},
      {"hours 24", [](ResourceForm& f) { f.hoursPerDay = "24"; }, true},
      {"hours 25", [](ResourceForm& f) { f.hoursPerDay = "25"; }, false},
      {"hours 0", [](ResourceForm& f) { f.hoursPerDay = "0"; }, false},
      {"hours -", [](ResourceForm& f) { f.hoursPerDay = "-"; }, false},
      {"hours -3", [](ResourceForm& f) { f.hoursPerDay = "-3"; }, false},
      {"hours with a blank", [](ResourceForm& f) { f.hoursPerDay = " 8"; }, false},
      {"hours 7.5", [](ResourceForm& f) { f.hoursPerDay = "7.5"; }, false},
      {"daily ignores hours", [](ResourceForm& f) { f.hourly = false; f.hoursPerDay = "-"; }, true},
      {"no billing chosen", [](ResourceForm& f) { f.billingChosen = false; }, false},
      {"rate abc", [](ResourceForm& f) { f.rate = "abc"; }, false},
      {"rate $1,234.56", [](ResourceForm& f) { f.rate = "$1,234.56"; }, true},
      {"rate of twenty nines", [](ResourceForm& f) { f.rate = "99999999999999999999"; }, false},
      {"cost per use empty", [](ResourceForm& f) { f.costPerUse = ""; }, false},
      {"material needs only its cost per unit",
       [](ResourceForm& f) { f.type = ResourceType::Material; f.rate = "abc"; f.costPerUse = "x"; f.hoursPerDay = "99"; f.billingChosen = false; },
       true},
      {"material with a bad cost per unit", [](ResourceForm& f) { f.type = ResourceType::Material; f.costPerUnit = "?"; }, false},
      {"labor again after clearing the rate", [](ResourceForm& f) { f.type = ResourceType::Labor; f.rate.clear(); }, false},
      {"a bad maximum is no bar", [](ResourceForm& f) { f.maximum = "lots"; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = free_form();
    c.change(form);
    EXPECT_EQ(form.isValid(taken), c.valid);
    // A result must exist exactly when the form is valid, so callers may rely on either answer.
    EXPECT_EQ(form.result(taken) != nullptr, c.valid);
  }
  auto form = free_form();
  form.name = "Crew A ";
  EXPECT_FALSE(form.isNameAvailable(taken));
}

TEST(ResourceForm, Results) {
  const ResourceNamesInUse none;
  auto form = free_form();
  form.rate = "5";
  // An empty maximum is read as zero, which matches the empty text that a zero maximum is shown
  // as.
  form.maximum = "";
  auto labor = form.result(none);
  ASSERT_TRUE(labor);
  EXPECT_EQ(labor->monetaryRate(), currency_t{5000});
  EXPECT_EQ(labor->monetaryBase(), BaseUnit::Hours);
  EXPECT_EQ(labor->monetaryUnitsPerBase(), 8);
  EXPECT_EQ(labor->maximum(), 0.0);

  // The same form is carried on from here. Daily billing stores one unit per day, whatever the
  // hours field still holds.
  form.hourly = false;
  auto daily = form.result(none);
  EXPECT_EQ(daily->monetaryBase(), BaseUnit::Days);
  EXPECT_EQ(daily->monetaryUnitsPerBase(), 1);

  // A material takes its rate from the cost per unit, so 2.5 gives 2500. The rate of 5 left from
  // before is ignored, and the cost per use of 9 is stored as zero.
  form.type = ResourceType::Material;
  form.costPerUnit = "2.5";
  form.costPerUse = "9";
  form.unitsLabel = " ton ";
  auto material = form.result(none);
  EXPECT_EQ(material->type(), ResourceType::Material);
  EXPECT_EQ(material->unitsLabel(), "ton");
  EXPECT_EQ(material->monetaryBase(), BaseUnit::Days);
  EXPECT_EQ(material->monetaryUnitsPerBase(), 1);
  EXPECT_EQ(material->monetaryRate(), currency_t{2500});
  EXPECT_EQ(material->monetaryCostPerUse(), currency_t{0});
  // Each result gets an identity of its own, even when it comes from the same form.
  EXPECT_NE(material->uuid(), daily->uuid());
}

TEST(ResourceForm, TextsOfAmountsAndMaxima) {
  // Two decimals are always shown and a third only when it is not zero: 1230 gives "1.23" and 1234
  // gives "1.234". The smallest 64-bit value has no positive counterpart, so its text cannot be
  // made by simply negating it first.
  const std::pair<std::int64_t, const char*> amounts[] = {
      {0, "0.00"}, {1230, "1.23"}, {1234, "1.234"}, {5, "0.005"}, {-500, "-0.50"}, {123456789, "123456.789"},
      {INT64_MIN, "-9223372036854775.808"},
  };
  for (const auto& [thousandths, text] : amounts) {
    EXPECT_EQ(resource_amount_text(currency_t{thousandths}), text);
  }
  const std::pair<double, const char*> maxima[] = {
      {0.0, ""}, {1e-7, ""}, {8.0, "8"}, {2.5, "2.5"}, {1234567.5, "1234567.5"}, {0.1, "0.1"}, {-3.0, "-3"},
  };
  for (const auto& [maximum, text] : maxima) {
    EXPECT_EQ(resource_maximum_text(maximum), text);
  }
}

// An unchanged Edit gives back an equal resource, so nothing is recorded.
TEST(ResourceForm, LoadingRoundTrips) {
  // The sum 0.1 + 0.2 is not exactly 0.3 as a double, so a maximum that went through a shortened
  // text would come back different.
  const Resource resources[] = {
      Resource("Hourly", ResourceType::Labor, "hours", 2.5, BaseUnit::Hours, 8, currency_t{1234}, currency_t{99999}),
      Resource("Daily", ResourceType::NonLabor, "units", 1234567.891, BaseUnit::Days, 1, currency_t{7}, currency_t{0}),
      Resource("Stone", ResourceType::Material, "ton", 0.0, BaseUnit::Days, 1, currency_t{-1001}, currency_t{0}),
      Resource("Tiny", ResourceType::Labor, "units", 0.1 + 0.2, BaseUnit::Hours, 24, currency_t{1}, currency_t{10}),
  };
  for (const auto& original : resources) {
    SCOPED_TRACE(original.name());
    ResourceForm form;
    form.load(original);
    // The set of used names is empty here, so the resource's own name does not count as taken.
    const auto back = form.result({});
    ASSERT_TRUE(back);
    // The result carries a new identity, so the copy is given the original's before the two are
    // compared as a whole.
    const Resource same(back->name(), back->type(), back->unitsLabel(), back->maximum(), back->monetaryBase(),
                        back->monetaryUnitsPerBase(), back->monetaryRate(), back->monetaryCostPerUse(),
                        original.uuid());
    EXPECT_TRUE(same == original);
    EXPECT_EQ(back->maximum(), original.maximum());
  }
  ResourceForm form;
  form.load(resources[2]);
  // The stored rate fills both amount fields, so it is there whichever type is then chosen.
  EXPECT_EQ(form.rate, "-1.001");
  EXPECT_EQ(form.costPerUnit, "-1.001");
  form.load(resources[1]);
  // A daily resource stores 1 unit per base, but the hours field shows 8 and not that 1.
  EXPECT_EQ(form.hoursPerDay, "8");
  EXPECT_FALSE(form.hourly);
  // A base that is neither hours nor days leaves no billing chosen.
  form.load(Resource("Odd", ResourceType::Labor, "units", 0.0, BaseUnit::Weeks, 3, currency_t{0}, currency_t{0}));
  EXPECT_FALSE(form.billingChosen);
  EXPECT_FALSE(form.isValid({}));
  // Choosing a billing is all that is missing, so the form becomes valid with the other loaded
  // values as they are.
  form.billingChosen = true;
  EXPECT_TRUE(form.isValid({}));
}

} // namespace
} // namespace tvx::ui::wx
