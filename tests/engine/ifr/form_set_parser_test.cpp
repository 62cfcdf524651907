#include "engine/model/form_set_parser.h"

#include <gtest/gtest.h>

#include "engine/ifr/accessors.h"
#include "tests/fixtures/engine/model_fixture.h"

using ifr::Op;

namespace {

class FormSetParserTest : public testing::Test {
 protected:
  const ParsedFormSet& Parse() {
    package_ = forms.FormsPackage();
    return parsed_ = ParseFormsPackage(package_, [](uint16_t) { return u"Text"; });
  }
  const std::vector<ControlRecord>& Controls() { return Parse().forms.at(0).page.controls; }

  FormBuilder forms{kTestFormSet, u"Test"};

 private:
  Bytes package_;
  ParsedFormSet parsed_;
};

TEST_F(FormSetParserTest, ReadsEachKindOfQuestion) {
  constexpr Guid kMarker = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;
  constexpr uint8_t kAllFlags =
      ifr::question::kReadOnly | ifr::question::kCallback | ifr::question::kResetRequired;
  forms.Form(1, u"Main")
      .Subtitle(u"Group")
      .Numeric({.id = 1, .width = 2, .flags = kAllFlags}, 5, 500, 10)
      .InconsistentIf(u"Odd", expr::True())
      .NoSubmitIf(u"No", expr::True())
      .Checkbox({.id = 2})
      .Inside(Opcode(Op::Guid, kMarker))
      .Password({.id = 3}, 1, 20)
      .OrderedList({.id = 4, .width = 4}, {{u"A", 1}, {u"B", 2}, {u"C", 3}})
      .Time({.id = 5}, ifr::date_time::kClock)
      .Raw(Opcode(Op::Locked))
      .StringQuestion({.id = 6}, 0, 8)
      .Inside(Opcode(Op::Refresh, uint8_t{200}));

  using enum ControlType;
  const std::pair<ControlType, int> expected[] = {
      {Subtitle, 0},  {Numeric, 2},      {InconsistentIf, 0}, {NoSubmitIf, 0}, {MarkedCheckbox, 1},
      {Password, 40}, {OrderedList, 12}, {Time, 3},           {None, 0},       {String, 16}};
  const auto& controls = Controls();
  ASSERT_EQ(controls.size(), std::size(expected));
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].type, expected[i].first) << i;
    EXPECT_EQ(controls[i].value_width, expected[i].second) << i;
  }
  const IfrOpcode numeric = controls[1].opcode;
  EXPECT_EQ(std::tuple(GetQuestionMinimum(numeric), GetQuestionMaximum(numeric),
                       GetQuestionStep(numeric)),
            std::tuple(5u, 500u, 10u));
  EXPECT_EQ(controls[1].flags, 0x39u);
  EXPECT_EQ(controls[7].RefreshInterval(), 5);
  EXPECT_FALSE(controls[7].Has(ControlRecord::kReadOnly));
  EXPECT_TRUE(controls[9].Has(ControlRecord::kReadOnly));
  EXPECT_EQ(controls[9].RefreshInterval(), 255);
}

TEST_F(FormSetParserTest, DefaultsHaveTheirQuestionsWidth) {
  const auto by_expression = [](const Bytes& expression) {
    return Scoped(Opcode(Op::Default, uint16_t{0}, ifr::Type::Other),
                  Scoped(Opcode(Op::Value), expression));
  };
  forms.Form(1, u"Main")
      .Numeric({.id = 1, .width = 2})
      .Default(0x11223344)
      .Default(7, 0x20)
      .Default(9, 1)
      .OneOf({.id = 2},
             {{u"A", 1, ifr::option::kManufacturingDefault}, {u"B", 2, ifr::option::kDefault}})
      .StringQuestion({.id = 3}, 0, 3)
      .Inside(Opcode(Op::Default, uint16_t{0}, ifr::Type::String, uint16_t{2}))
      .Checkbox({.id = 4})
      .Numeric({.id = 5})
      .Inside(by_expression(expr::Number(6)))
      .Numeric({.id = 6})
      .Inside(by_expression(Sequence({expr::Number(6), expr::Number(1), Opcode(Op::Add)})));

  const auto& controls = Controls();
  EXPECT_EQ(controls[0].standard_default, Bytes({0x44, 0x33}));
  EXPECT_EQ(controls[0].manufacturing_default, Bytes({7, 0}));
  EXPECT_EQ(controls[0].extra_defaults.at(2).value, Bytes({9, 0}));
  EXPECT_EQ(controls[1].standard_default, Bytes({2}));
  EXPECT_EQ(controls[1].manufacturing_default, Bytes({1}));
  EXPECT_EQ(controls[2].standard_default, Bytes({'T', 0, 'e', 0, 'x', 0}));
  EXPECT_EQ(controls[3].DefaultWidth(), 0u);
  EXPECT_EQ(controls[4].standard_default, Bytes({6}));
  EXPECT_EQ(controls[5].DefaultWidth(), 0u);
  EXPECT_TRUE(controls[5].Has(ControlRecord::kDefaultByExpression));
}

TEST_F(FormSetParserTest, EveryFormLeadsUpToTheFirst) {
  forms.Form(1, u"First")
      .Ref({}, 2)
      .Ref({}, 3)
      .Form(2, u"Linked")
      .Ref({}, 1)
      .Ref({}, 4, kOtherFormSet)
      .Form(3, u"Links as well")
      .Ref({}, 2)
      .Form(4, u"Never linked")
      .Form(5, u"Ring")
      .Ref({}, 6)
      .Form(6, u"Ring")
      .Ref({}, 5);

  std::vector<std::optional<size_t>> parents;
  for (const ParsedForm& form : Parse().forms) parents.push_back(form.parent);
  EXPECT_EQ(parents, (std::vector<std::optional<size_t>>{std::nullopt, 2, 0, 0, 0, 4}));
}

TEST_F(FormSetParserTest, ConditionsReachFromOutsideTheFormAndEndWithTheirScope) {
  forms.SuppressIf(expr::Equals(9, kSelfRefreshingAction))
      .Form(1, u"Main")
      .GrayOutIf(expr::True())
      .Checkbox({.id = 1})
      .EndIf()
      .Action({.id = 2});

  const auto& controls = Controls();
  EXPECT_EQ(controls[0].conditions.size(), 2u);
  ASSERT_EQ(controls[1].conditions.size(), 1u);
  EXPECT_TRUE(controls[1].conditions[0].Is(Op::SuppressIf));
  EXPECT_EQ(controls[1].RefreshInterval(), 1);
}

TEST_F(FormSetParserTest, RefusesWhatItCannotShow) {
  forms.Form(1, u"Good").EndIf().Raw(Scoped(Opcode(Op::FormMap, uint16_t{2}), {}));
  EXPECT_EQ(Parse().status, Status::InvalidParameter);
  EXPECT_EQ(Parse().forms.size(), 1u);

  forms = FormBuilder(kTestFormSet, u"Other class", kOtherFormSet);
  forms.Form(1, u"Main");
  EXPECT_EQ(Parse().status, Status::Aborted);
  EXPECT_TRUE(Parse().forms.empty());
}

}  // namespace
